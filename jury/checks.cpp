// Each check compares what the file stores with what the model would have made of it.
#include "checks.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "jury_file.h"
#include "mix_rules.h"
#include "numbers.h"
#include "texts.h"

namespace powermix::jury {

namespace {

std::string Num(double value) {
    return FormatShortest(value);
}

bool Close(double stored, double expected, Tolerance tol) {
    // An infinite value would allow any difference; only the very same value matches it.
    if (!std::isfinite(stored) || !std::isfinite(expected)) {
        return stored == expected;
    }
    const double allowed = std::max(tol.absolute, tol.relative * std::fabs(expected));
    return std::fabs(stored - expected) <= allowed;
}

class Checker {
  public:
    explicit Checker(const CheckInput& in)
        : m_in(in), m_tol(ToleranceOf(in.format)), m_hours(std::clamp(in.clock / 60, 0, 24)) {}

    std::vector<Problem> Run() {
        CheckClock();
        CheckUnits();
        CheckAfterClock();
        CheckTotals();
        CheckProductionSum();
        CheckWeather();
        CheckRanges();
        CheckChanges();
        CheckStore();
        CheckList("PriorityUp", m_in.file.PriorityUp);
        CheckList("PriorityDown", m_in.file.PriorityDown);
        return std::move(m_problems);
    }

  private:
    void Say(const char* code, std::string field, int key, const std::vector<std::string>& args) {
        m_problems.push_back({code, std::move(field), Phrase(m_in.strings, key, args)});
    }
    static std::string KindField(int k) { return std::string(KindNames[k]); }
    std::string Kind(int k) const { return m_in.strings.LocalKindName(k); }
    const Plant& PlantOf(int k) const { return m_in.state.Plants[k]; }
    bool Holds(int row) const { return m_in.file.Hourly[row].has_value(); }
    double Row(int row, int h) const { return m_in.hourly[row][h]; }

    // The window's lists hold each kind that can be regulated (flexibility above 0) once.
    void CheckList(const char* field, const std::optional<PriorityList>& list) {
        if (!list) {
            return;
        }
        std::array<bool, KindCount> listed{};
        for (int k : *list) {
            if (k < 0 || k >= KindCount) {
                continue;
            }
            if (listed[k]) {
                Say("repeated-kind", field, RepeatedKindText, {field, Kind(k)});
            } else if (PlantOf(k).flexibility <= 0) {
                Say("unregulated-kind", field, UnregulatedKindText, {field, Kind(k)});
            }
            listed[k] = true;
        }
    }

    void CheckClock() {
        if (m_in.clock % 60 != 0) {
            Say("clock-minute", "SimMinute", ClockMinuteText, {std::to_string(m_in.clock)});
        }
    }

    void CheckUnits() {
        for (int k = 0; k < KindCount; ++k) {
            const Plant& p = PlantOf(k);
            if (p.NoOfUnits < 0 || p.NoOfUnits > p.maxNumber) {
                Say("units-range", KindField(k), UnitsText,
                    {Kind(k), std::to_string(p.NoOfUnits), std::to_string(p.maxNumber)});
            }
        }
        // The same rule as every mix the program takes: summed in whole kW, exactly 20 GW is in.
        if (!WithinLimit(CapacityInKilowattsOf(m_in.state), UnitsOf(m_in.state))) {
            const double installed = SumInstalledCapacity(m_in.state);
            Say("capacity", "InstalledCapacity", CapacityText,
                {Num(installed), Num(m_in.state.CapacityLimit)});
        }
    }

    // Hours the clock has not reached, and the rows the simulator never writes, stay 0.
    void CheckAfterClock() {
        for (int row = 0; row < HourlyRows; ++row) {
            if (!Holds(row)) {
                continue;
            }
            const bool neverWritten = row == 8 || row > HourlyProduction;
            for (int h = neverWritten ? 0 : m_hours; h < HoursPerDay; ++h) {
                if ((*m_in.file.Hourly[row])[h] != 0) {
                    Say("after-clock", RowField(row), AfterClockText,
                        {std::to_string(h), std::to_string(row), Num((*m_in.file.Hourly[row])[h])});
                    break;
                }
            }
        }
    }

    void CheckTotals() {
        const auto booked = BookedTotals(m_in.state, m_in.hourly, m_hours);
        const std::vector<double>& stored = m_in.file.RunTotals;
        std::vector<double> expected(booked.begin(), booked.begin() + stored.size());
        Tolerance tol = m_tol;
        if (m_in.format == Format::Jury) {
            expected = AsJuryFileHoldsThem(booked);
            tol.absolute = 0.011;  // one step of the two decimals the file writes, and a bit
        }
        for (std::size_t slot = 0; slot < stored.size() && slot < expected.size(); ++slot) {
            const bool same = m_in.format == Format::Results
                                  ? stored[slot] == expected[slot]
                                  : Close(stored[slot], expected[slot], tol);
            if (!same) {
                Say("total-mismatch", SlotField(static_cast<int>(slot)), TotalText,
                    {SlotText(m_in.strings, static_cast<int>(slot)), Num(stored[slot]),
                     Num(expected[slot])});
            }
        }
    }

    // The jury file holds the totals as rounded texts and a few as ratios: the booked totals
    // go through the same writer and reader. Totals the file cannot hold (beyond the largest
    // number, from extreme hourly values) stay as booked and so differ from any stored one.
    std::vector<double> AsJuryFileHoldsThem(const std::array<double, HourlyRows>& booked) const {
        SavedDay day = m_in.file;
        day.RunTotals.assign(booked.begin(), booked.begin() + SavedTotalSlots);
        try {
            const std::string text = UpdateJuryStateText("", day);
            return ParseJuryState(text, PlantNames(m_in.state), "").RunTotals;
        } catch (const std::bad_alloc&) {
            throw;  // the evaluation's fault, never a verdict on the file
        } catch (const std::exception&) {
            return day.RunTotals;
        }
    }

    // The field names of the totals as the files name them, stable for programs.
    static std::string SlotField(int slot) {
        static const char* const names[] = {"Production",     "Demand",    "ExportImport", "CO2",
                                            "InvestmentCost", "Deviation", "RunningCost",  "14"};
        if (slot < KindCount) {
            return "Energy[" + KindField(slot) + "]";
        }
        return names[slot - KindCount];
    }
    static std::string RowField(int row) { return "Hourly[" + std::to_string(row) + "]"; }

    void CheckProductionSum() {
        if (!Holds(HourlyProduction)) {
            return;
        }
        for (int h = 0; h < m_hours; ++h) {
            double sum = 0;
            for (int k = 0; k < KindCount; ++k) {
                sum += Row(k, h);
            }
            if (!Close(Row(HourlyProduction, h), sum, m_tol)) {
                Say("production-sum", "Production", ProductionSumText,
                    {std::to_string(h), Num(Row(HourlyProduction, h)), Num(sum)});
            }
        }
    }

    void CheckWeather() {
        if (!m_in.day) {
            return;
        }
        const DayProfile& solar = SolarTable(m_in.tables, m_in.day->month)[m_in.day->row];
        const DayProfile& wind = m_in.tables.WindTable[m_in.day->row];
        for (int k = 0; k < KindCount; ++k) {
            const Plant& p = PlantOf(k);
            const bool isWind = p.NameIs("Wind");
            if (!isWind && !p.NameIs("Solar")) {
                continue;
            }
            for (int h = 0; h < m_hours; ++h) {
                // The products ComputeProduction forms, so a results file matches exactly.
                const double factor = isWind ? WindPowerFactor(wind.Hourly[h]) : solar.Hourly[h];
                const double expected = 1000 * (p.NoOfUnits * p.max_power * factor);
                if (!Close(Row(k, h), expected, m_tol)) {
                    Say("weather", KindField(k), WeatherText,
                        {std::to_string(h), Kind(k), Num(Row(k, h)), Num(expected)});
                }
            }
        }
    }

    void CheckRanges() {
        for (int k = 0; k < KindCount; ++k) {
            const Plant& p = PlantOf(k);
            const double low = 1000 * p.Pmin();
            const double high = 1000 * p.Pmax();
            for (int h = 0; h < m_hours; ++h) {
                if (Row(k, h) < low - Allowed(low) || Row(k, h) > high + Allowed(high)) {
                    Say("output-range", KindField(k), RangeText,
                        {std::to_string(h), Kind(k), Num(Row(k, h)), Num(low), Num(high)});
                }
            }
        }
        for (const SavedPlant& saved : m_in.file.Plants) {
            const Plant& p = PlantOf(saved.index);
            if (saved.ActPower < p.Pmin() - Allowed(p.Pmin()) ||
                saved.ActPower > p.Pmax() + Allowed(p.Pmax())) {
                Say("final-output", KindField(saved.index), FinalOutputText,
                    {Kind(saved.index), Num(saved.ActPower), Num(p.Pmin()), Num(p.Pmax())});
            }
        }
    }

    double Allowed(double value) const {
        return std::max(m_tol.absolute, m_tol.relative * std::fabs(value));
    }

    // From one hour to the next a plant moves by hand at most its ramp from where the hour
    // started, and regulation then raises it at most to units × (output + flexibility) or
    // lowers it to its lowest output. The storage plant starts every hour idle; wind and
    // solar follow the weather.
    void CheckChanges() {
        for (int k = 0; k < KindCount; ++k) {
            const Plant& p = PlantOf(k);
            if (k == StorageIndex || p.NameIs("Wind") || p.NameIs("Solar")) {
                continue;
            }
            for (int h = 1; h < m_hours; ++h) {
                const double before = Row(k, h - 1) / 1000;
                const double after = Row(k, h) / 1000;
                const double byHand = before + p.Ramp();
                const double highest =
                    p.flexibility > 0 ? std::min(p.Pmax(), p.NoOfUnits * (byHand + p.flexibility))
                                      : byHand;
                const double lowest = p.flexibility > 0 ? p.Pmin() : before - p.Ramp();
                // The refresh between the hours rounds the output to three decimals.
                const double slack = Allowed(1000 * after) / 1000 + 0.0005;
                if (after > highest + slack || after < lowest - slack) {
                    Say("change", KindField(k), ChangeText,
                        {std::to_string(h), Kind(k), Num(Row(k, h - 1)), Num(Row(k, h))});
                }
            }
        }
    }

    void CheckStore() {
        if (!Holds(StorageIndex) || m_hours == 0) {
            return;
        }
        const Plant& storage = PlantOf(StorageIndex);
        const double capacity = storage.NoOfUnits * storage.max_reserve;
        const double avDemand = m_in.state.AvDemand;
        double stored = StartingStore(storage);
        for (int h = 0; h < m_hours; ++h) {
            double p = Row(StorageIndex, h) / 1000;
            p = p > 0 ? p / StorageEfficiency : p * StorageEfficiency;
            stored -= p;
            if (stored < -Allowed(capacity) || stored > capacity + Allowed(capacity)) {
                Say("store-bounds", "Reserve", StoreBoundsText,
                    {std::to_string(h), Num(stored), Num(capacity)});
            }
            const double row = capacity != 0 ? avDemand / capacity * stored : avDemand * stored;
            if (Holds(HourlyStorage) && !Close(Row(HourlyStorage, h), row, Loose())) {
                Say("store-row", RowField(HourlyStorage), StoreRowText,
                    {std::to_string(h), Num(Row(HourlyStorage, h)), Num(row)});
            }
        }
        for (const SavedPlant& saved : m_in.file.Plants) {
            if (saved.index == StorageIndex && m_hours * 60 == m_in.clock &&
                !Close(saved.ActCapacity, stored, Loose())) {
                Say("final-store", "ActCapacity", FinalStoreText,
                    {Num(saved.ActCapacity), Num(stored)});
            }
        }
    }

    // The store is followed from rows divided by 1000, which is not exact to the last bit.
    Tolerance Loose() const {
        return {std::max(m_tol.relative, 1e-9), std::max(m_tol.absolute, 1e-6)};
    }

    const CheckInput& m_in;
    Tolerance m_tol;
    int m_hours;
    std::vector<Problem> m_problems;
};

}  // namespace

Tolerance ToleranceOf(Format format) {
    switch (format) {
        case Format::Results:
            return {1e-12, 1e-9};
        case Format::Jury:
            return {1e-12, 1e-9};  // 15 significant digits
        case Format::Text:
            break;
    }
    return {1e-9, 1e-6};
}

std::vector<Problem> RunChecks(const CheckInput& in) {
    return Checker(in).Run();
}

}  // namespace powermix::jury
