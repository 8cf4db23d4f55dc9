// Pipes, sockets and devices given to a loader or a save: each is refused at once with a
// message that says what it is, never opened for a read that would wait for a writer, and a
// save never turns one (or a link that leads round in a loop) into a regular file.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "file_errors.h"
#include "jury_file.h"
#include "model_data.h"
#include "persist_fixture.h"
#include "plant.h"
#include "replace_file.h"
#include "results_file.h"
#include "saved_file.h"

namespace powermix {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

enum class NotRegular { Pipe, Socket, Device };

const char* NameOf(NotRegular kind) {
    switch (kind) {
        case NotRegular::Pipe:
            return "Pipe";
        case NotRegular::Socket:
            return "Socket";
        case NotRegular::Device:
            return "Device";
    }
    return "";
}

/// Makes a pipe, socket or device of that kind at `path`; a device is /dev/null reached through a
/// link, which every loader follows. A socket stays bound while `keep` is open.
void MakeNotRegular(NotRegular kind, const std::string& path, int& keep) {
    switch (kind) {
        case NotRegular::Pipe:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << std::strerror(errno);
            return;
        case NotRegular::Socket: {
            keep = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ASSERT_LT(path.size(), sizeof address.sun_path);
            std::strcpy(address.sun_path, path.c_str());
            ASSERT_EQ(::bind(keep, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
                << std::strerror(errno);
            return;
        }
        case NotRegular::Device:
            fs::create_symlink("/dev/null", path);
            return;
    }
}

struct PipeOrDevice {
    TempFolder folder;
    std::string path;
    int socket = -1;
    PipeOrDevice(NotRegular kind, const std::string& name) : path(folder.File(name)) {
        MakeNotRegular(kind, path, socket);
    }
    ~PipeOrDevice() {
        if (socket >= 0)
            ::close(socket);
    }
};

const std::array<std::string, KindCount> PlantNames = {"Coal",  "Gas",   "Nuclear", "Wind",
                                                       "Solar", "Hydro", "Reserve"};

class PipesAndDevices : public ::testing::TestWithParam<NotRegular> {};

TEST_P(PipesAndDevices, EverySavedFileLoaderRefusesItUnread) {
    for (const char* name : {"p.nrg", "p.txt", "p.ini", "p"}) {
        SCOPED_TRACE(name);
        PipeOrDevice file(GetParam(), name);
        try {
            LoadSavedFile(file.path, PlantNames);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            EXPECT_EQ(error.Problem(), LoadProblem::Refused);
            EXPECT_EQ(error.Reason().number, NotRegularFile);
            EXPECT_NE(std::string(error.what()).find("pipe, socket or device"), std::string::npos)
                << error.what();
        }
    }
}

TEST_P(PipesAndDevices, TheConfigurationIsRefusedNotReplacedByTheBuiltInOne) {
    PipeOrDevice file(GetParam(), "ppt.ini");
    try {
        OpenConfiguration(file.path, data::DefaultConfig);
        FAIL() << "opened";
    } catch (const ConfigError& error) {
        EXPECT_EQ(error.problem, ConfigError::Problem::NotRegular);
        EXPECT_NE(ConfigErrorText(EnglishStrings(), error).find("pipe, socket or device"),
                  std::string::npos);
    }
}

TEST_P(PipesAndDevices, NoSaveWritesOverItOrReplacesIt) {
    const SavedDay day = CaptureSavedDay(testing::KnownState(), {}, {});
    const std::function<void(const std::string&)> saves[] = {
        [&](const std::string& path) { WriteResultsFile(path, day); },
        [&](const std::string& path) { WriteJuryStateFile(path, day); },
        [](const std::string& path) { ReplaceFile(path, "an export"); },
    };
    // No device here: a save that went wrong would replace one, and tests run as root.
    if (GetParam() == NotRegular::Device)
        GTEST_SKIP() << "saves over a device are refused by the same check as over a pipe";
    for (const auto& save : saves) {
        PipeOrDevice file(GetParam(), "p.nrg");
        try {
            save(file.path);
            ADD_FAILURE() << "saved";
        } catch (const SaveError& error) {
            EXPECT_NE(std::string(error.what()).find("pipe, socket or device"), std::string::npos)
                << error.what();
        }
        const fs::file_type type = fs::symlink_status(file.path).type();
        EXPECT_TRUE(type == fs::file_type::fifo || type == fs::file_type::socket);
        EXPECT_EQ(testing::FileNames(file.folder.Path()), std::vector<std::string>{"p.nrg"});
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PipesAndDevices,
                         ::testing::Values(NotRegular::Pipe, NotRegular::Socket,
                                           NotRegular::Device),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST(SaveThroughLinks, ALinkLoopIsRefusedAndStaysALink) {
    TempFolder folder;
    fs::create_symlink("b.nrg", folder.File("a.nrg"));
    fs::create_symlink("a.nrg", folder.File("b.nrg"));
    try {
        WriteResultsFile(folder.File("a.nrg"), CaptureSavedDay(testing::KnownState(), {}, {}));
        FAIL() << "saved";
    } catch (const SaveError& error) {
        EXPECT_NE(std::string(error.what()).find("loop"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(fs::is_symlink(folder.File("a.nrg")));
    EXPECT_TRUE(fs::is_symlink(folder.File("b.nrg")));
    EXPECT_EQ(testing::FileNames(folder.Path()), (std::vector<std::string>{"a.nrg", "b.nrg"}));
}

}  // namespace
}  // namespace powermix
