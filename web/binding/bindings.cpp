// The binding the page's script calls: a session object whose methods take and give plain
// numbers, texts and JSON, and bytes as Uint8Array.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <sstream>

#include "best_mix_view.h"
#include "chart_images.h"
#include "chart_math.h"
#include "chart_view.h"
#include "day_view.h"
#include "explain_view.h"
#include "file_errors.h"
#include "hourly_csv.h"
#include "page_views.h"
#include "results_text.h"
#include "text_keys.h"
#include "web_day.h"

// Writes the first `capacity` numbers of a script array into `out` (each as a typed array
// would take it) and answers the array's length (0 for no array length): one call into the
// script for a whole list.
EM_JS(int, ReadScriptInts, (emscripten::EM_VAL array, int* out, int capacity), {
    const values = Emval.toValue(array);
    const n = Math.min(values.length, capacity);
    for (let i = 0; i < n; ++i) {
        HEAP32[(out >> 2) + i] = values[i];
    }
    return Math.max(0, values.length | 0);
});

namespace powermix::web {

namespace {

using emscripten::val;

std::vector<int> Ints(const val& array) {
    // A Start reads both lists: each in one call, not one call per property and method.
    std::vector<int> ints(PrioritySlots);
    const int n = ReadScriptInts(array.as_handle(), ints.data(), int(ints.size()));
    if (n > int(ints.size())) {
        ints.resize(std::size_t(n));
        ReadScriptInts(array.as_handle(), ints.data(), n);
    }
    ints.resize(std::size_t(n));
    return ints;
}

std::vector<bool> Flags(const val& array) {
    std::vector<bool> flags;
    for (int v : Ints(array)) {
        flags.push_back(v != 0);
    }
    return flags;
}

val Bytes(const std::string& bytes) {
    // A copy, so the array stays valid when the module's memory grows.
    val view(emscripten::typed_memory_view(bytes.size(),
                                           reinterpret_cast<const unsigned char*>(bytes.data())));
    return val::global("Uint8Array").new_(view);
}

const char* UnitsResultName(UnitsResult result) {
    switch (result) {
        case UnitsResult::Applied:
            return "applied";
        case UnitsResult::NotANumber:
            return "invalid";
        case UnitsResult::TooMany:
            return "refused";
    }
    return "invalid";
}

// The message box of a refused load, as the window shows it.
nlohmann::json LoadErrorMessage(const WebDay& day, const LoadError& e) {
    switch (e.Problem()) {
        case LoadProblem::CannotOpen:
            return {{"caption", day.Text(SErrorCaption)}, {"text", day.Text(SCannotOpenFile)}};
        case LoadProblem::NotValidData:
            return {{"caption", NotValidDataCaption},
                    {"text", std::string(NotValidDataText) + e.Detail()}};
        case LoadProblem::Refused:
            break;
    }
    return {{"caption", day.Text(SErrorCaption)}, {"text", e.Text(day.strings())}};
}

// The session as the script sees it.
class Session {
  public:
    Session(int languageIndex, unsigned seed) : m_day(languageIndex, seed) {}

    void setLanguage(int index) { m_day.SetLanguage(index); }
    void setContestantId(const std::string& id) { m_day.SetContestantId(id); }
    std::string text(int n) const { return m_day.Text(n); }
    std::string strings() const { return StringsView(m_day).dump(); }
    std::string mainView() const { return MainView(m_day).dump(); }
    std::string plantDialog(int kind, bool timerRunning) const {
        return PlantDialogView(m_day, kind, timerRunning).dump();
    }
    std::string statView() const { return StatView(m_day).dump(); }
    std::string dateList(int month) const { return DateListView(m_day, month).dump(); }
    /// The set-up on every day of January (0), August (1) or both (2), with the lists given.
    std::string season(val up, val down, int months) const {
        return SeasonView(m_day, Ints(up), Ints(down), months).dump();
    }
    /// A chart panel's curves; `request` is JSON with the fields of ChartRequest.
    std::string chart(const std::string& request) const {
        const nlohmann::json r = nlohmann::json::parse(request);
        ChartRequest c;
        c.stacked = r.at("stacked").get<bool>();
        c.dataRows = r.at("dataRows").get<std::vector<int>>();
        c.colours = r.at("colours").get<std::vector<std::uint32_t>>();
        c.checkedRows = r.at("checkedRows").get<std::vector<bool>>();
        c.autoScale = r.at("autoScale").get<bool>();
        c.requestedScale = r.at("requestedScale").get<int>();
        return ChartView(m_day.state(), c).dump();
    }
    int steppedScale(int scale, bool up) const { return SteppedRequest(scale, up); }
    /// The hour a click `x` pixels right of the curves' left edge explains.
    int hourAt(int x) const { return chart::HourAtPlotX(x); }
    std::string dayJson() const { return view::DayJson(m_day.state()).dump(); }
    /// Every hour run in this page explained, as powermix-cli run --explain --json gives it.
    std::string explainJson() const {
        return view::ExplainJson(m_day.state(), m_day.Explanations()).dump();
    }
    /// The hour panel for hour `hour` in the language in effect: {summary, hour}, each a list
    /// of lines {plant, text}; an hour the day has not reached, or has no record of here, is
    /// one line that says so.
    std::string explainPanel(int hour) const {
        const int reached = std::min(m_day.state().SimMinute / 60, HoursPerDay);
        return view::PanelJson(PanelText(m_day.Explanations(), reached, hour, m_day.strings()))
            .dump();
    }
    /// The hourly table as the window exports it and powermix-cli run --csv --csv-dialect
    /// prints it, in the language in effect; `dialect` is "plain" or "excel" (any other name:
    /// the language's own).
    val hourlyCsv(const std::string& dialect) const {
        const CsvDialect chosen =
            ParseCsvDialect(dialect).value_or(DefaultCsvDialect(m_day.state().LanguageIndex));
        return Bytes(HourlyCsv(m_day.state(), m_day.strings(), chosen));
    }
    /// The dialect an export offers first in the language in effect.
    std::string csvDialect() const {
        return std::string(CsvDialectName(DefaultCsvDialect(m_day.state().LanguageIndex)));
    }
    /// The names of the upper and the lower chart's pictures for a chosen name, as JSON.
    std::string chartImageNames(const std::string& chosen) const {
        return nlohmann::json(ChartImageNames(chosen)).dump();
    }

    std::string setUnits(int kind, const std::string& typed) {
        return UnitsResultName(m_day.SetUnits(kind, typed));
    }
    void setAutoControl(int kind, bool on) { m_day.SetAutoControl(kind, on); }
    bool stepUpDown(int kind, int direction) { return m_day.StepUpDown(kind, direction); }
    void typeOutput(int kind, const std::string& text) { m_day.TypeOutput(kind, text); }
    void chooseDay(int row) { m_day.ChooseDay(row); }
    void abandon() { m_day.Abandon(); }
    bool start(val up, val down, int month, bool randomDay) {
        return m_day.Start(Ints(up), Ints(down), MonthOf(month), randomDay);
    }
    int tick(bool oneHourMode) { return m_day.Tick(oneHourMode); }
    void stop() { m_day.Stop(); }
    void resume() { m_day.Continue(); }
    bool canContinue() const { return m_day.CanContinue(); }

    val resultsFile(val up, val down, val upperRows, val lowerRows) {
        return Bytes(m_day.ResultsBytes(Ints(up), Ints(down), Flags(upperRows), Flags(lowerRows)));
    }
    val juryFile(val up, val down, val upperRows, val lowerRows) {
        return Bytes(m_day.JuryText(Ints(up), Ints(down), Flags(upperRows), Flags(lowerRows)));
    }

    /// What a load did, or why it was refused, as JSON.
    std::string load(const std::string& name, val bytes) {
        const std::vector<unsigned char> data =
            emscripten::convertJSArrayToNumberVector<unsigned char>(bytes);
        nlohmann::json out;
        try {
            const LoadedFile loaded = m_day.Load(name, std::string(data.begin(), data.end()));
            const SavedDay& d = loaded.day;
            out["ok"] = true;
            out["language"] = d.LanguagePosition ? nlohmann::json(*d.LanguagePosition) : nullptr;
            out["month"] = d.Day ? nlohmann::json(d.Day->month == Month::January ? 0 : 1)
                                 : nlohmann::json(nullptr);
            out["textLines"] = loaded.linesRead;
            if (loaded.interruptedAt) {
                out["interrupted"] = {{"caption", InterruptedCaption}, {"text", InterruptedText}};
            }
            out["up"] = d.PriorityUp ? nlohmann::json(*d.PriorityUp) : nullptr;
            out["down"] = d.PriorityDown ? nlohmann::json(*d.PriorityDown) : nullptr;
            out["upperRows"] = d.UpperRows;
            out["lowerRows"] = d.LowerRows;
        } catch (const LoadError& e) {
            out["ok"] = false;
            out["message"] = LoadErrorMessage(m_day, e);
        }
        return out.dump();
    }

    /// The best-mix dialog before its search, for the window's lists and month.
    std::string bestMixIntro(val up, val down, int month) const {
        return BestMixIntro(m_day, SearchSettings(Ints(up), Ints(down), MonthOf(month))).dump();
    }
    /// A worker's share of the search on this session's day (the worker's own session).
    std::shared_ptr<BestMixShare> bestMixShare(val up, val down, int month, int part, int parts) {
        return std::make_shared<BestMixShare>(
            m_day, SearchSettings(Ints(up), Ints(down), MonthOf(month)), part, parts);
    }
    /// The workers' results (a JSON array of what BestMixShare.result gives) joined, and the
    /// members within the cap typed in the dialog; the status tells the seconds the search
    /// took on its workers.
    std::string bestMixFront(const std::string& shares, const std::string& maxDeviation,
                             double seconds, int workers) const {
        return JoinedFrontView(m_day, nlohmann::json::parse(shares), maxDeviation,
                               view::SearchTime{seconds, workers})
            .dump();
    }
    bool applyMix(val units) { return ApplyMixUnits(m_day, Ints(units)); }
    bool bestMixOffered() const { return BestMixOffered(m_day); }

  private:
    static Month MonthOf(int month) { return month == 0 ? Month::January : Month::August; }

    WebDay m_day;
};

}  // namespace

EMSCRIPTEN_BINDINGS(powermix) {
    emscripten::class_<Session>("Session")
        .constructor<int, unsigned>()
        .function("setLanguage", &Session::setLanguage)
        .function("setContestantId", &Session::setContestantId)
        .function("text", &Session::text)
        .function("strings", &Session::strings)
        .function("mainView", &Session::mainView)
        .function("plantDialog", &Session::plantDialog)
        .function("statView", &Session::statView)
        .function("dateList", &Session::dateList)
        .function("season", &Session::season)
        .function("chart", &Session::chart)
        .function("steppedScale", &Session::steppedScale)
        .function("hourAt", &Session::hourAt)
        .function("dayJson", &Session::dayJson)
        .function("explainJson", &Session::explainJson)
        .function("explainPanel", &Session::explainPanel)
        .function("hourlyCsv", &Session::hourlyCsv)
        .function("csvDialect", &Session::csvDialect)
        .function("chartImageNames", &Session::chartImageNames)
        .function("setUnits", &Session::setUnits)
        .function("setAutoControl", &Session::setAutoControl)
        .function("stepUpDown", &Session::stepUpDown)
        .function("typeOutput", &Session::typeOutput)
        .function("chooseDay", &Session::chooseDay)
        .function("abandon", &Session::abandon)
        .function("start", &Session::start)
        .function("tick", &Session::tick)
        .function("stop", &Session::stop)
        .function("resume", &Session::resume)
        .function("canContinue", &Session::canContinue)
        .function("resultsFile", &Session::resultsFile)
        .function("juryFile", &Session::juryFile)
        .function("load", &Session::load)
        .function("bestMixIntro", &Session::bestMixIntro)
        .function("bestMixShare", &Session::bestMixShare)
        .function("bestMixFront", &Session::bestMixFront)
        .function("applyMix", &Session::applyMix)
        .function("bestMixOffered", &Session::bestMixOffered);
    emscripten::class_<BestMixShare>("BestMixShare")
        .smart_ptr<std::shared_ptr<BestMixShare>>("BestMixShare")
        .function("step", &BestMixShare::Step)
        .function("done", &BestMixShare::Done)
        .function("result", &BestMixShare::ResultJson);
}

}  // namespace powermix::web
