// Loads on a machine that refuses every block of more than 1 MiB.
#include <cstdlib>
#include <new>

#include "support.h"

// Replacing the global allocator puts the engine's own containers under the limit too.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return size <= 1024 * 1024 ? std::malloc(size) : nullptr;
}

void* operator new(std::size_t size) {
    // This form must not return null, so a refusal by the form above becomes an exception.
    if (void* block = operator new(size, std::nothrow)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
    std::free(block);
}

namespace {

using Memory = EngineTest;

TEST_F(Memory, FollowsTheDataAndNotTheClaimsOfTheHeader) {
    const Bytes png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0};
    // The PNG bytes put 'N' where the image type belongs. Seven bytes hold two whole 3-byte
    // pixels, hence pixel 2. Packed, the first 4 bytes give 128 pixels and the next packet is cut
    // short.
    const std::pair<Bytes, const char*> cases[] = {
        {png, "Can only handle image type 2 and 10"},
        {tga_header({.width = 32767, .height = 32767}) + Bytes(7),
         "Unexpected end of file at pixel 2\n"},
        {tga_header({.width = 32767, .height = 32767, .type = 10}) + Bytes(7, 0xFF),
         "Unexpected end of file at pixel 128\n"},
    };
    for (const auto& [file, text] : cases) {
        EXPECT_EQ(load(file), -1);
        EXPECT_EQ(error_str, text);
    }
}

TEST_F(Memory, RunningOutFailsTheLoadAndKeepsTheEarlierImage) {
    ASSERT_EQ(load(picture(160, 1, {0})), 0);
    const Bytes runs(8192 * 4, 0xFF);  // 8192 packets of 128 white pixels
    // The runs cover 8192 * 128 = 1024 * 1024 pixels, so the data is complete and only memory can
    // run out.
    EXPECT_EQ(load(tga_header({.width = 1024, .height = 1024, .type = 10}) + runs), -1);
    EXPECT_EQ(error_str, "malloc of image failed\n");
    EXPECT_EQ(pixels.size(), 160);
}

}  // namespace
