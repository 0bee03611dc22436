// Progress of an export run, counted in days: the caller's callback hears
// how many of the run's days are done and may stop the run.
#pragma once

#include <cstddef>
#include <functional>

namespace kivor {

// Gets the days done and the days in all; gives false to stop the run.
using ExportProgressFn = std::function<bool(std::size_t done, std::size_t total)>;

// Thrown out of a pass when the callback asks to stop; the pages being
// assembled are dropped on the way out, the pages finished stay whole.
struct ExportCancelled {};

class ExportProgress {
  public:
    ExportProgress(const ExportProgressFn& callback, std::size_t total)
        : m_callback(callback), m_total(total) {}

    // Tells the callback about the start; throws ExportCancelled on a stop.
    void Start() { Tell(); }
    // Counts one day written; throws ExportCancelled on a stop.
    void DayDone() {
        ++m_done;
        Tell();
    }

  private:
    void Tell() {
        if (m_callback && !m_callback(m_done, m_total)) throw ExportCancelled{};
    }

    const ExportProgressFn& m_callback;
    std::size_t m_total;
    std::size_t m_done = 0;
};

}  // namespace kivor
