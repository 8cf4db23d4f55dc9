// The file made with mode 0600 and set to it again, so that an older file of the same name
// loses the wider mode before the secrets are in it.
#include "private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace powermix::server {

bool WritePrivateFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    bool written = ::fchmod(fd, 0600) == 0;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        written = count > 0;
        done += written ? std::size_t(count) : 0;
    }
    return ::close(fd) == 0 && written;
}

}  // namespace powermix::server
