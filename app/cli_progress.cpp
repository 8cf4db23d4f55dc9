// Drawing the search's progress on standard error.
#include "cli_progress.h"

#include "numbers.h"

namespace powermix::cli {

namespace {

// Draws a one-line progress bar that is redrawn in place. ProgressText makes the line from plain
// numbers, while ProgressBar supplies the elapsed time and the stream, which must outlive it. Show
// may be called repeatedly; Finish draws the last state and ends the line.
constexpr int BarWidth = 30;

std::string Clock(double seconds) {
    // Rounds to the nearest second first, so 59.6 gives 1:00 and not 0:60.
    const long long s = static_cast<long long>(seconds + 0.5);
    return FormatInt(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + FormatInt(s % 60);
}

}  // namespace

std::string ProgressText(std::uint64_t done, std::uint64_t total, double seconds) {
    // An empty search counts as complete, which avoids dividing by zero. done must not exceed
    // total: the count of dots would turn negative and total - done would wrap.
    const double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    const int filled = static_cast<int>(share * BarWidth);
    std::string text = "[" + std::string(filled, '#') + std::string(BarWidth - filled, '.') + "] ";
    text += FormatFixed(100 * share, 5, 1) + " %";
    // With done at zero the rate would be zero and the time left undefined. For 50 of 200 after 10
    // seconds the rate is 5, so 150 / 5 gives 0:30 left.
    if (seconds > 0 && done > 0) {
        const double rate = static_cast<double>(done) / seconds;
        text += "  " + FormatInt(static_cast<long long>(rate)) + " mixes/s";
        text += "  " + Clock(static_cast<double>(total - done) / rate) + " left";
    }
    return text;
}

ProgressBar::ProgressBar(std::ostream& out, std::uint64_t total) : m_out(out), m_total(total) {}

void ProgressBar::Show(std::uint64_t done) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    // The blanks wipe what a longer line before left behind.
    m_out << '\r' << ProgressText(done, m_total, seconds) << "    " << std::flush;
}

void ProgressBar::Finish(std::uint64_t done) {
    Show(done);
    m_out << '\n' << std::flush;
}

}  // namespace powermix::cli
