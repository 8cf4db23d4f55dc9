// The program's folder and the standard streams, on Linux and on Windows.
#include "cli_platform.h"

#include <cstdlib>
#include <filesystem>

#include "file_path.h"

#ifdef _WIN32
// windows.h comes first: shellapi.h builds on its types.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <vector>
#endif

namespace powermix::cli {

#ifdef _WIN32

namespace {

UINT g_consoleOutputCodePage = 0;

void RestoreConsoleCodePage() {
    SetConsoleOutputCP(g_consoleOutputCodePage);
}

std::string Utf8Of(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) {
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    }
    return utf8;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(Utf8Of(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

std::string ProgramDirectory() {
    // The wide form, as a folder name may hold any letter; a name longer than MAX_PATH is
    // retried with a larger buffer.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), buffer.size());
        if (length == 0) {
            return ".\\";
        }
        if (length < buffer.size()) {
            const std::filesystem::path exe(std::wstring(buffer.data(), length));
            return Utf8Name(exe.parent_path()) + "\\";
        }
        buffer.resize(buffer.size() * 2);
    }
}

namespace {

std::string EnvironmentFolder(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value != nullptr && *value != L'\0' ? Utf8Of(value) + "\\powermix\\" : std::string();
}

}  // namespace

ProgramFolders CliProgramFolders() {
    ProgramFolders folders;
    folders.programDir = ProgramDirectory();
    folders.userDataDir = EnvironmentFolder(L"APPDATA");
    folders.userConfigDir = EnvironmentFolder(L"LOCALAPPDATA");
    return folders;
}

void PrepareStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A console shows the UTF-8 texts (the Hungarian letters, "≥") only in code page 65001;
    // the console's own page comes back when the program ends, as the window is shared.
    const UINT page = GetConsoleOutputCP();
    if (page != 0 && page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        g_consoleOutputCodePage = page;
        std::atexit(RestoreConsoleCodePage);
    }
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

std::string ProgramDirectory() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "./";
    }
    return exe.parent_path().string() + "/";
}

namespace {

// A base folder of the XDG rules: the variable when it holds an absolute path (others are to
// be ignored), else the default below the home folder; empty when neither is known.
std::string XdgFolder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') {
        return WithSeparator(value) + "powermix/";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return WithSeparator(home) + underHome + "/powermix/";
    }
    return {};
}

}  // namespace

ProgramFolders CliProgramFolders() {
    ProgramFolders folders;
    folders.programDir = ProgramDirectory();
    folders.userDataDir = XdgFolder("XDG_DATA_HOME", ".local/share");
    folders.userConfigDir = XdgFolder("XDG_CONFIG_HOME", ".config");
    folders.systemConfigDir = "/etc/powermix/";
    return folders;
}

void PrepareStandardStreams() {}

#endif

}  // namespace powermix::cli
