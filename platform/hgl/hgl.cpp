/*
 * Answers the HGL and semaphore calls from tables in memory and lets tests set, read and hook
 * them. Most HGL functions are generated: hgl_ops.def is read three times under different macros,
 * for the row table, for the defaults of single keys and for the functions themselves. A row call
 * goes through EnterRow, which counts and logs it, then through Load or Store on g_values; a
 * change to a kept row also calls StoreChanged. Raise posts events to a worker thread, which calls
 * the subscriber. g_lock guards the shared tables and is released before a hook, the subscriber or
 * StoreChanged runs, so that these can call back in here.
 */
#include "platform/hgl/hgl.h"
#include "platform/db/db_sim.h"
#include "platform/hgl/hgl_rows.h"
#include "platform/hgl/hgl_sim.h"
#include "platform/hgl/worker.h"
#include "platform/nexus/sim.h"

#include <condition_variable>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string_view>

namespace {

struct Row {
    int32_t def;
};

// (row, key) in the order of the pair, looked up by a view of the row's name: a call's look-up
// makes no string.
struct RowKeyLess {
    using is_transparent = void;
    // Stored keys hold a std::string and look-ups a string_view; both are compared as views, so
    // one order serves both. The is_transparent type is what lets find accept the view pair.
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        return std::pair<std::string_view, int32_t>(a.first, a.second) <
               std::pair<std::string_view, int32_t>(b.first, b.second);
    }
};

// Not recursive. Get expects it to be held, while EnterRow, Store and Load take it themselves and
// must not be called under it.
std::mutex g_lock;
// The first registration fixes a row's default; a later emplace of the same name changes nothing.
std::map<std::string, Row, std::less<>> g_rows;                      // row name -> default
// Holds just the values that were set. Erasing an entry is how a row goes back to its default.
std::map<std::pair<std::string, int32_t>, int32_t, RowKeyLess> g_values; // (row, key) -> value
// Counted by row and not by function, so the get and the set calls of one row add to the same
// number.
std::map<std::string, int, std::less<>> g_counts;
std::map<int32_t, bool> g_relayed;
// g_schedules changes only through SetSchedules and Reset; the other two record the ids passed to
// the delete and reset calls, in call order.
std::vector<int32_t> g_schedules, g_deleted, g_reset;
HGL_LOCAL_TIME g_time{};
// The code HGL_CheckAliveStatus answers with.
int g_alive = 0;
int g_openSems = 0;
HGL_EventCallback g_subscriber = nullptr;
std::function<void(int32_t, int32_t)> g_renderHook;
std::function<void(int32_t, int32_t)> g_standbyHook;
std::condition_variable g_keysCv;
long g_keysRead = 0; // key events the GUI checked for relaying; never reset
std::function<void(int32_t)> g_captionHook;

// The middleware's event thread; lives for the process (it may be inside a callback at exit).
sim::Worker& Events() {
    static sim::Worker* w = new sim::Worker;
    return *w;
}

// The table's rows: shape, default, whether the store keeps them (hgl_ops.def).
enum class Shape { Plain, Window, Keyed, Byte, Getter, Action, Hand };
struct TableRow {
    const char* name;
    int32_t def;
    bool kept;
    Shape shape;
};
// These are spelled out only while the two tables are built. The third reading of the .def file
// discards its kept arguments, so both names can be undefined before it.
#define KEPT true
#define LIVE false
// First reading: an entry becomes one line of kTable, with its name turned into a string.
#define PAIR(Name, def, kept) {#Name, def, kept, Shape::Plain},
#define PAIR_W(Name, def, kept) {#Name, def, kept, Shape::Window},
#define GETTER_W(Name, def) {#Name, def, false, Shape::Getter},
#define PAIR_K(Name, def, kept) {#Name, def, kept, Shape::Keyed},
#define PAIR_VK(Name, def, kept) {#Name, def, kept, Shape::Keyed},
#define PAIR_U8(Name, def, kept) {#Name, def, kept, Shape::Byte},
#define GETTER(Name, def) {#Name, def, false, Shape::Getter},
// An action without arguments stores no value and needs no table line; EnterRow registers its row
// at the first call.
#define ACTION(Name)
#define ACTION_1(Name) {#Name, 0, false, Shape::Action},
#define ACTION_2(Name) {#Name, 0, false, Shape::Action},
#define ROW(Name, kept) {#Name, 0, kept, Shape::Hand},
#define DEFAULT_K(Name, key, value)
constexpr TableRow kTable[] = {
#include "platform/hgl/hgl_ops.def"
};
#include "platform/hgl/hgl_ops_undef.h"
// Second reading: everything expands to nothing except DEFAULT_K. The undef header in between
// clears the first set of macros, which could not be redefined otherwise.
#define PAIR(...)
#define PAIR_W(...)
#define GETTER_W(...)
#define PAIR_K(...)
#define PAIR_VK(...)
#define PAIR_U8(...)
#define GETTER(...)
#define ACTION(Name)
#define ACTION_1(Name)
#define ACTION_2(Name)
#define ROW(Name, kept)
#define DEFAULT_K(Name, key, value) {#Name, key, value},
// A default for one key of a row, which goes before the row's own default in Get.
struct KeyDefault {
    const char* name;
    int32_t key, value;
};
constexpr KeyDefault kKeyDefaults[] = {
#include "platform/hgl/hgl_ops.def"
};
#include "platform/hgl/hgl_ops_undef.h"
#undef KEPT
#undef LIVE

// A row's table entries: the first one gives its shape, a later ROW line may mark it kept.
struct RowFacts {
    Shape shape = Shape::Hand;
    bool kept = false;
};
const std::map<std::string, RowFacts>& Facts() {
    // Built once, at first use, and not changed afterwards, so it is read without g_lock.
    static const std::map<std::string, RowFacts> facts = [] {
        std::map<std::string, RowFacts> f;
        for (const TableRow& r : kTable) {
            // emplace leaves an existing entry alone, so the shape of the first line stands and a
            // repeated name can only add the kept mark.
            auto [it, added] = f.emplace(r.name, RowFacts{r.shape, r.kept});
            if (!added)
                it->second.kept = it->second.kept || r.kept;
        }
        return f;
    }();
    return facts;
}
bool IsKept(const std::string& row) {
    auto f = Facts().find(row);
    return f != Facts().end() && f->second.kept;
}

// Looks in order for a set value, a default of that key, the row's default, and then answers 0.
// With a row default of 5 and a key default of 7 for key 2, key 2 reads 7 and key 3 reads 5; once
// 9 is stored for key 2, it reads 9.
int32_t Get(std::string_view name, int32_t key) {
    auto v = g_values.find(std::pair<std::string_view, int32_t>(name, key));
    if (v != g_values.end())
        return v->second;
    for (const KeyDefault& d : kKeyDefaults)
        if (d.key == key && name == d.name)
            return d.value;
    auto r = g_rows.find(name);
    return r == g_rows.end() ? 0 : r->second.def;
}

// Every table row starts here: registers the row, counts and logs the call, and answers
// the injected failure code or 0.
int EnterRow(const char* name, const char* row, int32_t def, std::initializer_list<int64_t> args) {
    {
        std::lock_guard<std::mutex> l(g_lock);
        const std::string_view rowName(row);
        // Rows already registered by TableDefaults keep their default; def matters for a row seen
        // here for the first time.
        if (g_rows.find(rowName) == g_rows.end())
            g_rows.emplace(rowName, Row{def});
        auto count = g_counts.find(rowName);
        if (count == g_counts.end())
            count = g_counts.emplace(rowName, 0).first;
        // Counted before sim::Enter is asked, so a call that gets an injected failure counts too.
        ++count->second;
    }
    return sim::Enter(name, nullptr, sim::ArgText(args));
}

// 0, or HGL_NOT_KEPT when a kept row's change could not be written to the store.
int Store(const char* row, int32_t key, int32_t value) {
    {
        std::lock_guard<std::mutex> l(g_lock);
        // The value goes in before StoreChanged is called, so that KeptRowValues already includes
        // it. It stays in the table even when the answer is HGL_NOT_KEPT.
        g_values[{row, key}] = value;
    }
    // Reached with g_lock released, because KeptRowValues takes the same lock. Rows that are not
    // kept stop at the first test and do not cause a write.
    return IsKept(row) && !sim::hgl::StoreChanged() ? HGL_NOT_KEPT : 0;
}
int32_t Load(const char* row, int32_t key) {
    std::lock_guard<std::mutex> l(g_lock);
    return Get(row, key);
}

void TableDefaults() {
    for (const TableRow& r : kTable)
        if (r.shape != Shape::Hand)
            g_rows.emplace(r.name, Row{r.def});
}

// Runs during static initialisation, after the maps above it have been constructed, so the
// defaults are in place before the first call and come back with each reset.
struct Registrar {
    Registrar() {
        TableDefaults();
        sim::OnReset([] { sim::hgl::Reset(); });
    }
} g_registrar;

} // namespace

namespace sim::hgl {
// Gives hand-written calls outside the table the same entry as the generated ones. call is the
// name that is logged, row the one that is counted and looked up.
int RowEnter(const char* call, const char* row, int32_t def, std::initializer_list<int64_t> args) {
    return EnterRow(call, row, def, args);
}
int RowStore(const char* row, int32_t key, int32_t value) { return Store(row, key, value); }

// Lists values that were set, in (row, key) order; a kept row still at its default does not
// appear.
std::vector<RowValue> KeptRowValues() {
    std::lock_guard<std::mutex> l(g_lock);
    std::vector<RowValue> kept;
    for (const auto& [at, value] : g_values)
        if (IsKept(at.first))
            kept.push_back({at.first, at.second, value});
    return kept;
}

// Answers a message, or null when the row can take the value. It reads only the fixed facts and
// needs no lock.
const char* KeptRowProblem(const std::string& row, int32_t key, int32_t value) {
    auto f = Facts().find(row);
    if (f == Facts().end() || !f->second.kept)
        return "no kept setting of that name";
    // A window row takes keys 0 and 1, so key 2 is refused; a byte row takes key 0 with values 0
    // to 255, so 256 is refused.
    switch (f->second.shape) {
    case Shape::Plain:
        return key == 0 ? nullptr : "a key for a setting without one";
    case Shape::Byte:
        return key != 0 ? "a key for a setting without one" : value < 0 || value > 255 ? "not a byte" : nullptr;
    case Shape::Window:
        return key == 0 || key == 1 ? nullptr : "no such window";
    default:
        return nullptr; // keyed by any number, as their set calls take it
    }
}

void ReplaceKeptRows(const std::vector<RowValue>& values) {
    std::lock_guard<std::mutex> l(g_lock);
    // All kept values go first, so a kept row missing from the new list falls back to its default.
    // Rows that are not kept stay as they are, and StoreChanged is not called.
    std::erase_if(g_values, [](const auto& v) { return IsKept(v.first.first); });
    for (const RowValue& v : values)
        g_values[{v.row, v.key}] = v.value;
}
int32_t RowLoad(const char* row, int32_t key) { return Load(row, key); }

// Erases values so that Get finds the defaults again. A negative key clears every key of the rows,
// any other key just that one.
int ResetRows(std::initializer_list<const char*> rows, int32_t key) {
    bool kept = false;
    {
        std::lock_guard<std::mutex> l(g_lock);
        for (const char* row : rows) {
            kept = kept || IsKept(row);
            std::erase_if(g_values,
                          [&](const auto& v) { return v.first.first == row && (key < 0 || v.first.second == key); });
        }
    }
    // One store call covers all the rows together, made after the lock is released.
    return kept && !sim::hgl::StoreChanged() ? HGL_NOT_KEPT : 0;
}
} // namespace sim::hgl

extern "C" {

int HGL_SubscribeEventClient(HGL_EventCallback callback, uint32_t cookie) {
    if (int rc = sim::Enter("HGL_SubscribeEventClient", nullptr, sim::ArgText({cookie})))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // There is one subscriber, and a new one takes the place of the last. The cookie is only
    // logged here; Raise supplies the one the callback receives.
    g_subscriber = callback;
    return 0;
}

int HGL_UnsubscribeEventClient(HGL_EventCallback callback, uint32_t cookie) {
    if (int rc = sim::Enter("HGL_UnsubscribeEventClient", nullptr, sim::ArgText({cookie})))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    // A callback other than the present one cannot remove it. An event still waiting in the worker
    // then finds no subscriber and is not delivered.
    if (g_subscriber != callback)
        return HGL_ERROR;
    g_subscriber = nullptr;
    return 0;
}

// Third reading: the entries now become functions. EnterRow comes before the null check, so a call
// with a null pointer is still counted and logged, and an injected code wins over HGL_ERROR.
#define GETTER(Name, def)                                                                     \
    int HGL_Get##Name(int32_t* value) {                                                       \
        if (int rc = EnterRow("HGL_Get" #Name, #Name, def, {}))                               \
            return rc;                                                                        \
        if (!value)                                                                           \
            return HGL_ERROR;                                                                 \
        *value = Load(#Name, 0);                                                              \
        return 0;                                                                             \
    }
// Includes the getter, so one table line yields both functions. A row without a window or key
// keeps its value under key 0.
#define PAIR(Name, def, kept)                                                                 \
    GETTER(Name, def)                                                                         \
    int HGL_Set##Name(int32_t value) {                                                        \
        if (int rc = EnterRow("HGL_Set" #Name, #Name, def, {value}))                          \
            return rc;                                                                        \
        return Store(#Name, 0, value);                                                        \
    }
// The window serves as the key and its range is not checked; an unknown one reads the row's
// default.
#define GETTER_W(Name, def)                                                                   \
    int HGL_Get##Name(int32_t window, int32_t* value) {                                       \
        if (int rc = EnterRow("HGL_Get" #Name, #Name, def, {window}))                         \
            return rc;                                                                        \
        if (!value)                                                                           \
            return HGL_ERROR;                                                                 \
        *value = Load(#Name, window);                                                         \
        return 0;                                                                        \
    }
#define PAIR_W(Name, def, kept)                                                               \
    GETTER_W(Name, def)                                                                       \
    int HGL_Set##Name(int32_t window, int32_t value) {                                        \
        if (int rc = EnterRow("HGL_Set" #Name, #Name, def, {window, value}))                  \
            return rc;                                                                        \
        return Store(#Name, window, value);                                                   \
    }
#define PAIR_K(Name, def, kept) PAIR_W(Name, def, kept)
// The setter takes the value first and the key second, the reverse of PAIR_W. Swapping them would
// compile without complaint, since both are int32_t.
#define PAIR_VK(Name, def, kept)                                                              \
    GETTER_W(Name, def)                                                                       \
    int HGL_Set##Name(int32_t value, int32_t key) {                                           \
        if (int rc = EnterRow("HGL_Set" #Name, #Name, def, {value, key}))                     \
            return rc;                                                                        \
        return Store(#Name, key, value);                                                      \
    }
// The table holds int32_t, so the getter keeps the low 8 bits: a stored 300 would read as 44. The
// setter cannot store more than 255.
#define PAIR_U8(Name, def, kept)                                                              \
    int HGL_Get##Name(uint8_t* value) {                                                       \
        if (int rc = EnterRow("HGL_Get" #Name, #Name, def, {}))                               \
            return rc;                                                                        \
        if (!value)                                                                           \
            return HGL_ERROR;                                                                 \
        *value = uint8_t(Load(#Name, 0));                                                     \
        return 0;                                                                             \
    }                                                                                         \
    int HGL_Set##Name(uint8_t value) {                                                        \
        if (int rc = EnterRow("HGL_Set" #Name, #Name, def, {value}))                          \
            return rc;                                                                        \
        return Store(#Name, 0, value);                                                        \
    }
// With nothing to store, the result of EnterRow is the answer.
#define ACTION(Name)                                                                          \
    int HGL_##Name(void) { return EnterRow("HGL_" #Name, #Name, 0, {}); }
// The argument is kept under key 0, where Value can read back the last one passed.
#define ACTION_1(Name)                                                                        \
    int HGL_##Name(int32_t a) {                                                               \
        if (int rc = EnterRow("HGL_" #Name, #Name, 0, {a}))                                   \
            return rc;                                                                        \
        return Store(#Name, 0, a);                                                            \
    }
// The first argument is the key and the second the value: after a call with (3, 1), key 3 of the
// row reads 1.
#define ACTION_2(Name)                                                                        \
    int HGL_##Name(int32_t a, int32_t b) {                                                    \
        if (int rc = EnterRow("HGL_" #Name, #Name, 0, {a, b}))                                \
            return rc;                                                                        \
        return Store(#Name, a, b);                                                            \
    }
// These entries yield no function: they only feed the tables built above.
#define ROW(Name, kept)
#define DEFAULT_K(Name, key, value)
#include "platform/hgl/hgl_ops.def"
#include "platform/hgl/hgl_ops_undef.h"

int HGL_CheckAliveStatus(int32_t timeoutMs) {
    if (int rc = sim::Enter("HGL_CheckAliveStatus", nullptr, sim::ArgText({timeoutMs})))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    return g_alive;
}

int HGL_StandbyMode(int32_t a, int32_t b) {
    if (int rc = EnterRow("HGL_StandbyMode", "StandbyMode", 0, {a, b}))
        return rc;
    // The result is dropped: the store is asked again below whether or not the row is a kept one,
    // and neither outcome changes the answer.
    Store("StandbyMode", a, b);
    // What the middleware keeps is on its store before the power goes (a setting that reached it
    // by another way than a set call of its own, such as an interface's addresses).
    sim::hgl::StoreChanged();
    std::function<void(int32_t, int32_t)> hook;
    {
        std::lock_guard<std::mutex> l(g_lock);
        // Copied under the lock and called after it, so the hook can use calls that take g_lock,
        // and replacing it meanwhile does not disturb this run.
        hook = g_standbyHook;
    }
    if (hook)
        hook(a, b);
    return 0;
}

int hgl_relayhdmicecrcu(int32_t window, int32_t rawCode) {
    // Logs without going through sim::Enter, because the result is a yes or no and not an error
    // code.
    sim::Log("hgl_relayhdmicecrcu", nullptr, sim::ArgText({window, rawCode}));
    std::lock_guard<std::mutex> l(g_lock);
    // Counts every code checked, relayed or not, and wakes WaitKeysRead, which goes on once the
    // lock is released.
    ++g_keysRead;
    g_keysCv.notify_all();
    auto r = g_relayed.find(rawCode);
    // A code that SetRelayedCode was not told about is answered with 0.
    return r != g_relayed.end() && r->second ? 1 : 0;
}

int hgl_update_VGAparams(void) {
    // Logged under its own name but counted under UpdateVGAparams, the name to give Count.
    return sim::hgl::RowEnter("hgl_update_VGAparams", "UpdateVGAparams", 0, {});
}

int HGL_GetLocalTime(HGL_LOCAL_TIME* time) {
    if (int rc = sim::Enter("HGL_GetLocalTime"))
        return rc;
    if (!time)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    *time = g_time;
    return 0;
}

int HGL_Get_All_Scheduled_Data_Counts(int32_t* count, int32_t ids[HGL_MAX_SCHEDULES]) {
    if (int rc = sim::Enter("HGL_Get_All_Scheduled_Data_Counts"))
        return rc;
    if (!count || !ids)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(g_lock);
    *count = int32_t(g_schedules.size());
    // Writes no more ids than the caller's array holds.
    for (size_t i = 0; i < g_schedules.size() && i < HGL_MAX_SCHEDULES; ++i)
        ids[i] = g_schedules[i];
    return 0;
}

int HGL_Delete_Scheduled_Show(int32_t scheduleId) {
    if (int rc = sim::Enter("HGL_Delete_Scheduled_Show", nullptr, sim::ArgText({scheduleId})))
        return rc;
    // Done before g_lock is taken, so the database's lock and this one are not held together. An
    // id the database does not have is still recorded below and answered with 0.
    sim::db::DeleteSchedule(scheduleId); // the schedule database is the middleware's own
    std::lock_guard<std::mutex> l(g_lock);
    g_deleted.push_back(scheduleId);
    return 0;
}

int HGL_ResetTimer(int32_t timerId) {
    if (int rc = sim::Enter("HGL_ResetTimer", nullptr, sim::ArgText({timerId})))
        return rc;
    std::lock_guard<std::mutex> l(g_lock);
    g_reset.push_back(timerId);
    return 0;
}

int HGL_RenderClient(int32_t client, int32_t code) {
    if (int rc = EnterRow("HGL_RenderClient", "RenderClient", 0, {client, code}))
        return rc;
    // The client is the key and the code its value, so each client's last code can be read back.
    Store("RenderClient", client, code);
    std::function<void(int32_t, int32_t)> hook;
    {
        std::lock_guard<std::mutex> l(g_lock);
        hook = g_renderHook;
    }
    if (hook)
        hook(client, code);
    return 0;
}

int HGL_EnableCaptionRender(int32_t on) {
    if (int rc = EnterRow("HGL_EnableCaptionRender", "EnableCaptionRender", 0, {on}))
        return rc;
    Store("EnableCaptionRender", 0, on);
    std::function<void(int32_t)> hook;
    {
        std::lock_guard<std::mutex> l(g_lock);
        hook = g_captionHook;
    }
    if (hook)
        hook(on);
    return 0;
}

// Has a lock of its own, so a thread waiting in a take does not hold up the calls that need
// g_lock.
struct OS_SemObj {
    std::mutex lock;
    std::condition_variable cv;
    int32_t count = 0;
};

int OS_SemCreate(OS_SemId* sem, int32_t count) {
    sim::Log("OS_SemCreate", nullptr, sim::ArgText({count}));
    // A refused create allocates nothing and leaves the caller's handle unwritten.
    if (!sem || count < 0)
        return HGL_ERROR;
    *sem = new OS_SemObj;
    (*sem)->count = count;
    std::lock_guard<std::mutex> l(g_lock);
    ++g_openSems;
    return 0;
}

int OS_SemDelete(OS_SemId sem) {
    if (!sem)
        return HGL_ERROR;
    // The mutex and condition variable go with the object, so no thread may still be taking or
    // giving this semaphore.
    delete sem;
    std::lock_guard<std::mutex> l(g_lock);
    --g_openSems;
    return 0;
}

// A negative timeout waits without limit, and 0 tests the count once. The last two parameters are
// not used.
int OS_SemTakeTrack(OS_SemId sem, int32_t timeoutMs, const char*, int) {
    if (!sem)
        return HGL_ERROR;
    std::unique_lock<std::mutex> l(sem->lock);
    // The condition is tested again at each wake-up, since a wait can end without a give and
    // another taker may have been quicker.
    if (timeoutMs < 0)
        sem->cv.wait(l, [sem] { return sem->count > 0; });
    else if (!sem->cv.wait_for(l, std::chrono::milliseconds(timeoutMs), [sem] { return sem->count > 0; }))
        return HGL_ERROR;
    --sem->count;
    return 0;
}

int OS_SemGive(OS_SemId sem) {
    if (!sem)
        return HGL_ERROR;
    std::lock_guard<std::mutex> l(sem->lock);
    // With nobody waiting, the count keeps the give for a later take. One unit can let one taker
    // through, so waking one is enough.
    ++sem->count;
    sem->cv.notify_one();
    return 0;
}

} // extern "C"

namespace sim::hgl {

// Places word i at byte i * 4, so two words make 8 bytes.
Payload::Payload(std::vector<int32_t> words) {
    for (size_t i = 0; i < words.size(); ++i)
        Word(i * 4, words[i]);
}
// Only ever lengthens, and fills with zeros, so fields can be written in any order and the gaps
// between them read as 0.
void Payload::Grow(size_t end) {
    if (bytes_.size() < end)
        bytes_.resize(end, 0);
}
Payload& Payload::Word(size_t offset, int32_t value) {
    Grow(offset + 4);
    const uint32_t v = uint32_t(value);
    // Lowest byte first, whatever the host's order: 0x01020304 becomes 04 03 02 01. The unsigned
    // copy keeps the shifts well defined for negative values.
    for (int i = 0; i < 4; ++i)
        bytes_[offset + i] = uint8_t(v >> (8 * i));
    return *this;
}
Payload& Payload::U16(size_t offset, uint16_t value) {
    Grow(offset + 2);
    bytes_[offset] = uint8_t(value);
    bytes_[offset + 1] = uint8_t(value >> 8);
    return *this;
}
Payload& Payload::Byte(size_t offset, uint8_t value) {
    Grow(offset + 1);
    bytes_[offset] = value;
    return *this;
}
Payload& Payload::Double(size_t offset, double value) {
    Grow(offset + 8);
    // Copied in the host's own byte order, unlike the integers; memcpy also allows an offset that
    // is not aligned.
    std::memcpy(&bytes_[offset], &value, 8);
    return *this;
}
// max counts the closing zero: "HELLO" with max 4 is written as HEL and a zero. The rest of the
// field is not padded here.
Payload& Payload::Text(size_t offset, const std::string& text, size_t max) {
    const size_t n = max == 0 ? 0 : std::min(text.size(), max - 1);
    Grow(offset + n + (max == 0 ? 0 : 1));
    std::memcpy(&bytes_[offset], text.data(), n);
    if (max != 0)
        bytes_[offset + n] = 0;
    return *this;
}
Payload& Payload::Size(size_t bytes) {
    // Sets the exact length and cuts off what lies beyond, so it belongs after the writes when a
    // payload has a fixed size.
    bytes_.resize(bytes, 0);
    return *this;
}

// The subscriber, the hooks, the count of open semaphores and the count of keys read are left as
// they are.
void Reset() {
    std::lock_guard<std::mutex> l(g_lock);
    g_rows.clear();
    // Must follow the clear, because emplace would keep any row that is still there.
    TableDefaults();
    g_values.clear();
    g_counts.clear();
    g_relayed.clear();
    g_schedules.clear();
    g_deleted.clear();
    g_reset.clear();
    g_time = {};
    g_alive = 0;
}

// Reads as a get call would, but without counting or logging.
int32_t Value(const std::string& name, int32_t key) {
    std::lock_guard<std::mutex> l(g_lock);
    return Get(name, key);
}
void SetValue(const std::string& name, int32_t value, int32_t key) {
    std::lock_guard<std::mutex> l(g_lock);
    // Goes straight into the table: no call is counted and StoreChanged is not told, even for a
    // kept row.
    g_values[{name, key}] = value;
}
int Count(const std::string& name) {
    std::lock_guard<std::mutex> l(g_lock);
    auto c = g_counts.find(name);
    return c == g_counts.end() ? 0 : c->second;
}

bool Subscribed() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_subscriber != nullptr;
}

bool Raise(uint32_t event, const std::vector<uint8_t>& payload, uint32_t cookie) {
    if (!Subscribed())
        return false;
    // The payload is copied into the task, so the caller's vector may go at once. True means
    // posted, not delivered; WaitDelivered waits for the worker.
    Events().Post([event, payload, cookie] {
        HGL_EventCallback cb;
        {
            std::lock_guard<std::mutex> l(g_lock);
            // Read again at delivery, since the subscriber may have changed since the post. It is
            // called without the lock, so it can make HGL calls itself.
            cb = g_subscriber;
        }
        // An empty payload reaches the callback as a null pointer with size 0.
        if (cb)
            cb(cookie, event, payload.empty() ? nullptr : payload.data(), uint32_t(payload.size()));
    });
    return true;
}

bool WaitDelivered(int timeoutMs) { return Events().WaitIdle(timeoutMs); }

void SetAliveStatus(int rc) {
    std::lock_guard<std::mutex> l(g_lock);
    g_alive = rc;
}
void SetRelayedCode(int32_t raw, bool relayed) {
    std::lock_guard<std::mutex> l(g_lock);
    g_relayed[raw] = relayed;
}
void SetLocalTime(const HGL_LOCAL_TIME& time) {
    std::lock_guard<std::mutex> l(g_lock);
    g_time = time;
}
// Treats the fields as plain calendar time, with no time zone or daylight saving. LocalTimeAt does
// the reverse in the same way, so the two agree on any host.
int64_t SecondsOf(const HGL_LOCAL_TIME& t) {
    std::tm tm{};
    tm.tm_year = t.year, tm.tm_mon = t.mon, tm.tm_mday = t.mday;
    tm.tm_hour = t.hour, tm.tm_min = t.min, tm.tm_sec = t.sec;
    return int64_t(timegm(&tm));
}
// isdst is passed through unchanged and does not shift the hour.
HGL_LOCAL_TIME LocalTimeAt(int64_t seconds, int32_t isdst) {
    const std::time_t t = std::time_t(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return {tm.tm_sec,  tm.tm_min,  tm.tm_hour, tm.tm_mday, tm.tm_mon,
            tm.tm_year, tm.tm_wday, tm.tm_yday, isdst};
}
bool HoldsTime(const HGL_LOCAL_TIME& t) {
    // Days of the month start at 1, so the all-zero time left by a reset cannot be a real date and
    // means that no time is set.
    return t.year != 0 || t.mday != 0;
}
// Moves the clock on by seconds or sets it from a source, where 0 means the source has no time.
// The answer is true when the time taken differs from where the clock would have run to.
bool RunLocalTime(int32_t seconds, int64_t broadcast, int64_t network) {
    std::lock_guard<std::mutex> l(g_lock);
    // Get and not Load, because the lock is already held.
    const int32_t autoUpdate = Get("AutoTimeUpdate", 0);
    const bool holds = HoldsTime(g_time);
    const int64_t runOn = holds ? SecondsOf(g_time) + seconds : 0;
    int64_t taken = 0;
    // Bit 1 allows the broadcast time and bit 2 the network time; with both set, the broadcast
    // goes first. With neither usable, a clock that has no time yet still takes the broadcast one.
    if ((autoUpdate & 1) && broadcast)
        taken = broadcast;
    else if ((autoUpdate & 2) && network)
        taken = network;
    else if (!holds)
        taken = broadcast;
    // No time to run on from and none offered: the clock stays unset.
    if (!holds && !taken)
        return false;
    g_time = LocalTimeAt(taken ? taken : runOn, g_time.isdst);
    // From 1000 with 5 seconds passed, a broadcast of 1005 sets the same time and answers false;
    // one of 1010 sets the clock to 1010 and answers true.
    return taken && taken != runOn;
}
void SetSchedules(const std::vector<int32_t>& ids) {
    std::lock_guard<std::mutex> l(g_lock);
    g_schedules = ids;
}
HGL_LOCAL_TIME LocalTime() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_time;
}
std::vector<int32_t> DeletedSchedules() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_deleted;
}
std::vector<int32_t> ResetTimers() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_reset;
}
// Replaces the hook set before; an empty function removes it.
void OnRender(std::function<void(int32_t, int32_t)> hook) {
    std::lock_guard<std::mutex> l(g_lock);
    g_renderHook = std::move(hook);
}
void OnStandbyMode(std::function<void(int32_t, int32_t)> hook) {
    std::lock_guard<std::mutex> l(g_lock);
    g_standbyHook = std::move(hook);
}
long KeysRead() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_keysRead;
}
// count is a total since the process started, not a number of further keys: to wait for one more,
// take KeysRead before sending it and pass that plus 1.
bool WaitKeysRead(long count, int timeoutMs) {
    std::unique_lock<std::mutex> l(g_lock);
    return g_keysCv.wait_for(l, std::chrono::milliseconds(timeoutMs), [count] { return g_keysRead >= count; });
}
void OnCaptionRender(std::function<void(int32_t)> hook) {
    std::lock_guard<std::mutex> l(g_lock);
    g_captionHook = std::move(hook);
}
// Creates less deletes since the process started, so semaphores made before a reset are still
// included.
int OpenSemaphores() {
    std::lock_guard<std::mutex> l(g_lock);
    return g_openSems;
}

} // namespace sim::hgl
