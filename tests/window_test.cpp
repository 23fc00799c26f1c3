// The built program, driven through a real display. Its errors show in its exit status.
#include <allegro.h>

#include "desktop.h"
#include "support.h"

namespace {

// The inner quotes keep a path with spaces in one piece for the shell.
const std::string program = "'" TO8CONVERT_PATH "'";
const Bytes precious = {'k', 'e', 'e', 'p'};

constexpr int black = 0x000000;
constexpr int brown = 0xC86432;
constexpr int orange = 0xFF8000;
constexpr int to8_brown = 0xCB6464;
constexpr int to8_orange = 0xFF7F00;

// Stored bottom row first: orange (index 0), with a brown top row (index 1).
Bytes orange_picture(int height) {
    std::vector<int> stored(320 * (height - 1), orange);
    stored.push_back(brown);
    return picture(320, height, stored, bottom_first);
}

// A font of solid blocks, from the space on.
void write_font(int glyphs) {
    // Each glyph cell is 8 points wide plus a border line, with one more line to close the sheet.
    // Colour 255 is the border by which Allegro finds the glyphs, so cells left unfilled do not
    // count as characters.
    BITMAP* sheet = create_bitmap_ex(8, 9 * 96 + 1, 16);
    clear_to_color(sheet, 255);
    for (int i = 0; i < glyphs; ++i) {
        rectfill(sheet, 9 * i + 1, 1, 9 * i + 8, 14, 1);
    }
    EXPECT_EQ(save_pcx("8x14t.pcx", sheet, default_palette), 0);
    destroy_bitmap(sheet);
}

// A button stays inverted until its action has ended.
void see_main_window() {
    // Finding all five labels in their normal state therefore means that no action is still
    // running.
    for (const char* label : {"LOAD TGA", "EXIT", "SAVE TGA", "SAVE TO8", "EDIT PALETTE"}) {
        see(label);
    }
}

void load_picture(const std::string& name) {
    click("LOAD TGA");
    choose("Load a TGA 320x200 image", name);
}

int quit(Process& running) {
    // Waiting here keeps the click from arriving while an earlier action is still open.
    see_main_window();
    click("EXIT");
    see("Quit?");
    click("OK");
    return running.exit_status();
}

struct Window : EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, nullptr), 0);  // to draw the texts to find
        display = start_display();
        write_file("tall.tga", orange_picture(200));
    }

    void TearDown() override {
        // A test's own program is a local variable there, so it is gone before its display is.
        display.reset();
        allegro_exit();
        EngineTest::TearDown();
    }

    std::unique_ptr<Process> display;
};

TEST_F(Window, ShowsEachPictureUprightAndSurvivesABadFile) {
    // The header and seven whole pixels remain. Pixels count from 0, so the load fails at pixel 7.
    write_file("bad.tga", slice(orange_picture(200), 0, 18 + 3 * 7));
    write_file("short.tga", orange_picture(100));
    const auto running = launch(program);
    see_main_window();
    // One point in each view and each palette strip, all black before the first load.
    for (const int x : {8, 336, 384, 408}) {
        see({x, 8}, black);
    }

    load_picture("tall.tga");
    see({8, 8}, brown);
    see({408, 8}, to8_brown);
    see({336, 8}, orange);
    // A strip entry is 16 lines high, so index 1 starts at 8 + 16 = 24.
    see({384, 24}, to8_brown);

    load_picture("bad.tga");
    see("Unexpected end of file at pixel 7 ");  // blank after the text: no "^"
    click("OK");
    see_main_window();
    // The last corner of each view, 319 points right and 199 down from its first, shows that the
    // failed load left the earlier picture in place.
    see({327, 207}, orange);
    see({727, 207}, to8_orange);

    click({100, 100}, {9, 9});  // the source view
    choose("Load a TGA 320x200 image", "short.tga");
    see({327, 108}, black);
    see({727, 108}, black);
    see({727, 107}, to8_orange);

    click("EXIT");
    // Declining has to leave the program running, or the quit that follows would find no window.
    click("NO");
    EXPECT_EQ(quit(*running), 0);
}

TEST_F(Window, APaletteEditReachesTheViewsAndAllSavedFiles) {
    const auto running = launch(program);
    load_picture("tall.tga");
    see_main_window();

    click("EDIT PALETTE");
    // The value is shown as red, green, blue, the reverse of the saved order: F20 here is 0x02F in
    // the files.
    see("index:00 val:F20");
    click({20, 36}, {9, 25});  // swatch 1
    see("index:01 val:711");
    // The far end sets blue to F, and the key then takes it one step down to E.
    click({285, 90}, {283, 83});  // the far end of the blue slider
    see("index:01 val:71F");
    xdotool("key Left");
    see("index:01 val:71E");
    constexpr int edited = 0xCB64FB;
    for (const Point swatch_or_preview : {Point{16, 32}, Point{40, 16}, Point{500, 8}}) {
        see(swatch_or_preview, edited);
    }
    click("RETURN");
    // The edit reaches the TO8 strip, while the source strip keeps its brown.
    see({384, 24}, edited);
    see({336, 24}, brown);

    click("SAVE TO8");
    choose("Save first COLOR file", "color");
    choose("Save second POINT file", "point");
    see_main_window();
    click("SAVE TGA");
    choose("Save a TGA 320x200 image", "out.tga");
    EXPECT_EQ(quit(*running), 0);

    // Entry 1 is now 0x0E17: blue E, green 1, red 7.
    const Bytes trailer = {0x00, 0x2F, 0x0E, 0x17, 0, 0, 0, 0};
    // Only the top row has index 1, which sets the low bits of its 40 bytes. The other 199 rows of
    // 40 bytes are 0.
    EXPECT_EQ(read_file("color"), Bytes(40, 0xFF) + Bytes(7960) + trailer);
    EXPECT_EQ(read_file("point"), Bytes(8000) + trailer);
    // The rows are stored bottom first, so the last of the 64,000 pixels is at the top right, in
    // the edited colour.
    EXPECT_EQ(slice(read_file("out.tga"), 18 + 4 * 63999, 4), (Bytes{0xFB, 0x64, 0xCB, 0xFF}));
}

TEST_F(Window, DeclinedCancelledAndFailedSavesCostNoFile) {
    write_file("old", precious);
    const auto before = folder_contents();
    // Room for the screen files, but not for the TGA. The log goes where no limit applies.
    const auto running = launch("prlimit --fsize=100000 " + program + " 2>/dev/null");
    load_picture("tall.tga");
    see_main_window();

    click("SAVE TO8");
    choose("Save first COLOR file", "new");
    // "new" does not exist and raises no question, but "old" does. Refusing it must also keep
    // "new" from being created.
    choose("Save second POINT file", "old");
    see("Replace file?");
    click("No");
    see_main_window();

    click("SAVE TO8");
    choose("Save first COLOR file", "old");
    // Agreeing to replace "old" must not touch it yet, since the second file is still to be
    // chosen.
    click("Yes");
    see("Save second POINT file");
    click("Cancel");
    see("Save TO8 failed !");
    click("Ok");
    see_main_window();

    click("SAVE TGA");
    choose("Save a TGA 320x200 image", "old");
    click("Yes");
    see("Save TGA failed !");
    click("Ok");

    EXPECT_EQ(quit(*running), 0);
    EXPECT_TRUE(folder_contents() == before);
}

TEST_F(Window, UsesAFontFromTheWorkingDirectoryUnlessItIsDamaged) {
    for (const int too_few_glyphs : {0, 40}) {
        write_font(too_few_glyphs);
        const auto running = launch(program);
        // quit() looks for the labels as text, so it succeeds only if the damaged font was left
        // unused.
        EXPECT_EQ(quit(*running), 0);
    }

    // 95 glyphs cover ASCII from the space to the tilde. The labels are now solid blocks that
    // quit() could not find, so single points are checked instead.
    write_font(95);
    const auto running = launch(program);
    see({420, 266}, 0xC8C8C8);  // inside the button "EDIT PALETTE"
    see({472, 266}, black);     // only the taller blocks reach up here
}

using NoDisplay = EngineTest;

TEST_F(NoDisplay, TheProgramSaysSoAndFails) {
    // An exit status keeps eight bits, so -1 arrives as 255.
    EXPECT_EQ(Process("env -u DISPLAY " + program + " 2>log").exit_status(), 255);
    const Bytes log = read_file("log");
    EXPECT_EQ(std::string(log.begin(), log.end()),
              "to8convert: cannot start the graphics library. Is there a display?\n");
}

}  // namespace
