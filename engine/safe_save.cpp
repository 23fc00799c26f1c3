// Saving without risk: each file is written as a draft beside its target, and the drafts are
// renamed only once all of them are complete.
#include "safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "file.h"

namespace {

namespace fs = std::filesystem;

constexpr mode_t new_file_mode = 0666;  // less the user's umask

struct Target {
    fs::path path;                        // absolute, with every link resolved
    std::optional<struct stat> existing;  // the file that will be replaced
};

struct Draft {
    fs::path target;
    fs::path path;
    File file;
};

// Where a write to `path` would land, if the user may write there.
std::optional<Target> find_target(const char* path) try {
    Target target;
    if (struct stat status{}; stat(path, &status) == 0) {
        if (!S_ISREG(status.st_mode) || faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0) {
            return std::nullopt;
        }
        target.existing = status;
    } else if (errno != ENOENT || *path == '\0') {
        return std::nullopt;
    }

    // fs::canonical cannot follow a link to a file that is yet to exist. Loops failed in stat.
    fs::path end = fs::absolute(path);
    while (fs::is_symlink(end)) {
        end = end.parent_path() / fs::read_symlink(end);
    }
    target.path = fs::canonical(end.parent_path()) / end.filename();
    return target;
} catch (const fs::filesystem_error&) {
    return std::nullopt;
}

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code missing;
    return a == b || fs::equivalent(a, b, missing);
}

// Not derived from the target's name, which may already be as long as a name can be.
fs::path unused_name_beside(const fs::path& target) {
    std::random_device random;
    return target.parent_path() /
           (".to8convert-" + std::to_string(random()) + std::to_string(random()));
}

std::optional<Draft> open_draft(const Target& target) {
    const fs::path path = unused_name_beside(target.path);
    const mode_t mode = target.existing ? target.existing->st_mode & ALLPERMS : new_file_mode;
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (descriptor < 0) {
        return std::nullopt;
    }
    if (target.existing) {
        // As far as we may: only root gives a file away, and a memory card has no owners at all.
        std::ignore = fchown(descriptor, -1, target.existing->st_gid);
        std::ignore = fchown(descriptor, target.existing->st_uid, -1);
        std::ignore = fchmod(descriptor, mode);
    }
    File file(fdopen(descriptor, "wb"));
    if (!file) {
        close(descriptor);
        unlink(path.c_str());
        return std::nullopt;
    }
    return Draft{target.path, path, std::move(file)};
}

// Closes a file. True if every byte written to it has reached the disk.
bool finish(File file) {
    return std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0 &&
           fsync(fileno(file.get())) == 0 && std::fclose(file.release()) == 0;
}

bool move_file(const fs::path& from, const fs::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Renames all the drafts to their targets, or none.
bool publish(std::span<const Draft> drafts) {
    const Draft& draft = drafts.front();
    if (drafts.size() == 1) {
        return move_file(draft.path, draft.target);
    }

    // A later rename may still fail, so the file that this one replaces waits under another name.
    const fs::path aside = unused_name_beside(draft.target);
    const bool replacing = move_file(draft.target, aside);
    if (!replacing && errno != ENOENT) {
        return false;
    }
    if (move_file(draft.path, draft.target) && publish(drafts.subspan(1))) {
        unlink(aside.c_str());
        return true;
    }
    if (replacing) {
        move_file(aside, draft.target);
    } else {
        unlink(draft.target.c_str());
    }
    return false;
}

// The drafts of one save. Those that were not published go with it.
struct Drafts {
    std::vector<Draft> all;

    ~Drafts() {
        for (const Draft& draft : all) {
            unlink(draft.path.c_str());
        }
    }
};

}  // namespace

SaveResult save_files(std::initializer_list<const char*> paths,
                      const std::function<void(Streams)>& write) {
    std::vector<Target> targets;
    for (const char* path : paths) {
        const auto target = find_target(path);
        if (!target) {
            return SaveResult::cannot_open;
        }
        for (const Target& earlier : targets) {
            if (same_file(earlier.path, target->path)) {
                return SaveResult::cannot_open;
            }
        }
        targets.push_back(*target);
    }

    Drafts drafts;
    std::vector<std::FILE*> streams;
    for (const Target& target : targets) {
        auto draft = open_draft(target);
        if (!draft) {
            return SaveResult::cannot_open;
        }
        streams.push_back(draft->file.get());
        drafts.all.push_back(std::move(*draft));
    }

    write(streams);
    for (Draft& draft : drafts.all) {
        if (!finish(std::move(draft.file))) {
            return SaveResult::cannot_write;
        }
    }
    return publish(drafts.all) ? SaveResult::saved : SaveResult::cannot_write;
}
