#!/usr/bin/env bash
# Cross-builds powermix-cli for 64-bit Windows: build/windows/powermix-cli.exe, one statically
# linked file that needs nothing beside it but the DLLs that come with Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    libcli11-dev nlohmann-json3-dev
build=build/windows
out=$build/powermix-cli.exe

# CLI11 and nlohmann-json are header-only, but their CMake files point at /usr/include, whose
# C library headers the cross compiler must not see. A small prefix of links holds just them.
deps=$PWD/$build/deps
mkdir -p "$deps/include" "$deps/share/cmake"
for link in include/CLI include/nlohmann share/cmake/CLI11 share/cmake/nlohmann_json; do
    ln -sfn "/usr/$link" "$deps/$link"
done

cmake -S . -B "$build/cli" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DPOWERMIX_GUI=OFF -DPOWERMIX_WERROR=ON \
    -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
    -DCLI11_DIR="$deps/share/cmake/CLI11" -Dnlohmann_json_DIR="$deps/share/cmake/nlohmann_json" \
    >/dev/null
cmake --build "$build/cli" -j "$(nproc)" --target powermix-cli
cp "$build/cli/app/powermix-cli.exe" "$out"

# Only DLLs that every Windows has may be imported; a libstdc++ or winpthread DLL here would
# mean the static linking failed.
system_dlls='^(kernel32|user32|advapi32|shell32|ole32|ws2_32|bcrypt|msvcrt|ucrtbase|api-ms-win-.*)\.dll$'
bad=$(x86_64-w64-mingw32-objdump -p "$out" | sed -n 's/^\s*DLL Name: //p' |
      grep -viE "$system_dlls" || true)
if [ -n "$bad" ]; then
    echo "windows.sh: $out needs DLLs that Windows does not have: $bad" >&2
    exit 1
fi
echo "Built $out ($(du -k "$out" | cut -f1) KB)"
