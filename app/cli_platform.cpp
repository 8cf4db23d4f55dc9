// The program's folder and the standard streams, on Linux and on Windows.
#include "cli_platform.h"

#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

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

}  // namespace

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
            const std::u8string folder = exe.parent_path().u8string() + u8"\\";
            return std::string(folder.begin(), folder.end());
        }
        buffer.resize(buffer.size() * 2);
    }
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

std::string ProgramDirectory() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "./";
    }
    return exe.parent_path().string() + "/";
}

void PrepareStandardStreams() {}

#endif

}  // namespace powermix::cli
