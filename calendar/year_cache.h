// Tables of whole years, each made once when first asked for and kept for
// the rest of the run, shared by every thread. A table never changes once
// made and is never dropped, so the reference handed out stays good.
#pragma once

#include <map>
#include <mutex>

namespace kivor {

template <class YearTable>
class YearCache {
  public:
    const YearTable& Of(int year) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_years.find(year);
        if (it == m_years.end()) it = m_years.emplace(year, YearTable(year)).first;
        return it->second;
    }

  private:
    std::mutex m_mutex;
    std::map<int, YearTable> m_years;
};

}  // namespace kivor
