// Walking the folders for results files: every file found is a row, nothing is followed into
// that could block or loop.
#include "collect.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "file_path.h"
#include "results_folder.h"

namespace powermix::jury {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

bool HasExtension(const fs::path& path, const char* extension) {
    return Lower(Utf8Name(path.extension())) == extension;
}

// The path with "." and ".." resolved against the working folder, so that "." and "x/.." have
// a name.
fs::path Absolute(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}

bool IsContestantFolder(const fs::path& folder) {
    fs::path name = Absolute(folder);
    if (!name.has_filename()) {
        name = name.parent_path();
    }
    return HasResultsFolder(Utf8Name(name.filename()));
}

// A results file in any letter case: the jury reads what a contestant's system renamed.
Format FormatOfName(const fs::path& path) {
    if (HasExtension(path, ".nrg")) {
        return Format::Results;
    }
    return path.extension() == ".txt" ? Format::Text : Format::Jury;
}

class Walk {
  public:
    std::vector<Candidate> Take() { return std::move(m_found); }

    // A path named by the user; false when it yields nothing.
    bool Named(const fs::path& path) {
        const std::size_t before = m_found.size();
        std::error_code error;
        const fs::file_status link = fs::symlink_status(path, error);
        if (!fs::exists(link)) {
            return false;
        }
        const fs::file_status target = fs::status(path, error);
        bool taken = false;  // a folder searched before through another path
        if (error) {
            Add(path, Found::Unreadable, error);
        } else if (fs::is_directory(target)) {
            taken = !Folder(path);
        } else if (fs::is_regular_file(target)) {
            AddFile(path, FormatOfName(path));
        } else {
            Add(path, Found::Special);
        }
        return taken || m_found.size() > before;
    }

  private:
    // False for a folder searched before (a link back into it, or named twice).
    bool Folder(const fs::path& folder) {
        std::error_code error;
        const fs::path real = fs::canonical(folder, error);
        if (!error && !m_seen.insert(Utf8Name(real)).second) {
            return false;
        }
        std::vector<fs::path> children;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            children.push_back(it->path());
        }
        if (error) {
            Add(folder, Found::Unreadable, error);
            return true;
        }
        std::sort(children.begin(), children.end());
        const bool contestant = IsContestantFolder(folder);
        bool results = false;
        for (const fs::path& child : children) {
            results = Child(child, contestant, children) || results;
        }
        if (contestant && !results) {
            Add(folder, Found::NoResults);
        }
        return true;
    }

    // True when the child is a results file of the folder.
    bool Child(const fs::path& child, bool contestant, const std::vector<fs::path>& siblings) {
        const bool named = HasExtension(child, ".nrg");
        std::error_code error;
        const fs::file_status target = fs::status(child, error);
        if (error || !fs::exists(target)) {
            std::error_code linkError;
            if (named || contestant || fs::is_symlink(fs::symlink_status(child, linkError))) {
                Add(child, Found::Unreadable,
                    error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
            }
            return named;
        }
        if (fs::is_directory(target)) {
            Folder(child);
        } else if (fs::is_regular_file(target)) {
            if (named) {
                AddFile(child, Format::Results);
                return true;
            }
            if (contestant && !IsPicture(child, siblings)) {
                Add(child, Found::NotResults);
            }
        } else if (named || contestant) {
            Add(child, Found::Special);
        }
        return named;
    }

    // The picture the window's save writes beside a results file: the same name, ".bmp".
    static bool IsPicture(const fs::path& file, const std::vector<fs::path>& siblings) {
        if (!HasExtension(file, ".bmp")) {
            return false;
        }
        const std::string stem = Utf8Name(file.stem());
        return std::any_of(siblings.begin(), siblings.end(), [&](const fs::path& sibling) {
            return HasExtension(sibling, ".nrg") && Utf8Name(sibling.stem()) == stem;
        });
    }

    void AddFile(const fs::path& path, Format format) { Add(path, Found::File, {}, format); }

    void Add(const fs::path& path, Found found, std::error_code error = {},
             Format format = Format::Results) {
        Candidate c;
        c.path = Utf8Name(path);
        c.found = found;
        c.format = format;
        c.error = error;
        const bool folderRow =
            found == Found::NoResults || (found == Found::Unreadable && IsContestantFolder(path));
        c.id = folderRow ? Utf8Name(Absolute(path).filename()) : ContestantId(c.path);
        m_found.push_back(std::move(c));
    }

    std::vector<Candidate> m_found;
    std::set<std::string> m_seen;  ///< the folders searched, by their real path
};

// What a path stands for whatever way it is spelled: the real path where there is one (links
// followed, "." and ".." gone), else the path as given.
std::string IdentityOf(const std::string& path) {
    std::error_code error;
    const fs::path real = fs::canonical(FilePath(path), error);
    return error ? "\n" + path : Utf8Name(real);
}

}  // namespace

std::string ContestantId(const std::string& path) {
    // The folder holding the file, however the path was spelled ("x.nrg" named from inside it).
    const fs::path file = Absolute(FilePath(path));
    const fs::path folder = file.parent_path();
    if (!folder.empty() && IsContestantFolder(folder)) {
        return Utf8Name(folder.filename());
    }
    const std::string name = Utf8Name(file.filename());
    return name.substr(0, name.find('.'));
}

Candidate NamedFile(const std::string& path) {
    Candidate c;
    c.path = path;
    c.id = ContestantId(path);
    c.format = FormatOfName(path);
    return c;
}

std::vector<Candidate> CollectFiles(const std::vector<std::string>& paths) {
    Walk walk;
    std::string barren;
    for (const std::string& path : paths) {
        fs::path named = FilePath(path);
        if (!named.has_filename() && named.has_relative_path()) {
            named = named.parent_path();  // "room/50004/" is the folder "room/50004"
        }
        if (!walk.Named(named)) {
            std::error_code error;
            barren += (barren.empty() ? "" : "; ") + ("\"" + path + "\"") +
                      (fs::exists(fs::symlink_status(FilePath(path), error))
                           ? " holds no results file"
                           : " is neither a file nor a folder");
        }
    }
    if (!barren.empty()) {
        throw CollectError(barren);
    }
    std::vector<Candidate> found = walk.Take();
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.path < b.path; });
    // One file reached by two spellings (relative and absolute, "./", a link, a folder and a
    // file in it) is one row: the first of its paths in order.
    std::set<std::string> seen;
    std::erase_if(found,
                  [&](const Candidate& c) { return !seen.insert(IdentityOf(c.path)).second; });
    return found;
}

std::vector<std::string> ResultsFolders(const std::string& programDir) {
    std::vector<std::string> folders;
    std::error_code error;
    for (fs::directory_iterator it(FilePath(programDir), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError) && IsContestantFolder(it->path())) {
            folders.push_back(Utf8Name(it->path()));
        }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

}  // namespace powermix::jury
