#include "EdsCalendarStore.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <utility>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QThreadPool>

// The service's headers name members "signals"; the program builds with QT_NO_KEYWORDS, so
// nothing here clashes.
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

#include "CalendarPool.h"
#include "DeviceEventExpansion.h"
#include "EdsEventWriter.h"
#include "EdsServiceThread.h"
#include "SystemCalendar.h"
#include "ics/EventCalendar.h"
#include "ics/SeriesSplit.h"

namespace daybrook {

namespace {

constexpr int kServiceSettleMilliseconds = 100;
// A calendar that could not open is tried again at a reload once this long has passed, so
// that an account back online shows without each reload waiting on one that is not.
constexpr qint64 kRetryMilliseconds = 30000;
// A calendar opens at once, offline if its account cannot connect now, rather than waiting
// for its server.
constexpr guint32 kNoWaitForConnection = guint32(-1);
const char* const kRegistryBusName = "org.gnome.evolution.dataserver.Sources5";
const char* const kRegistryPath = "/org/gnome/evolution/dataserver/SourceManager";
// How long the store's making waits for the registry: long enough for the bus to start it,
// short enough not to hold up the window.
constexpr std::chrono::milliseconds kRegistryWait(1000);
// How long each later try waits for its answer, on the service thread.
constexpr std::chrono::milliseconds kRegistryProbeWait(2000);
// A registry that does not answer is asked again after these pauses, each twice the one
// before.
constexpr std::chrono::milliseconds kFirstRegistryRetry(2000);
constexpr std::chrono::milliseconds kLastRegistryRetry(30000);
// How long the window waits for the factory's answer before taking it as gone; long enough
// for a large calendar's first reading.
constexpr std::chrono::milliseconds kCallWait(4000);
// A wait that holds the window's input asks the factory, after this long, whether it answers at
// all, and gives up when it doesn't answer within the second time: a stopped factory then
// holds the window a moment rather than the whole wait, while a slow one keeps its time.
constexpr std::chrono::milliseconds kSilenceCheckAfter(300);
constexpr std::chrono::milliseconds kSilenceCheckWait(500);
// A worker reading ahead at start may wait longer: the window does not wait on it.
constexpr std::chrono::milliseconds kReadAheadWait(15000);
// More changed UIDs than this in one calendar are read again with the whole calendar: one
// call rather than one for each (an import's thousands of events).
constexpr std::size_t kMostStaleReadAlone = 200;
// How often a factory that went is asked whether it answers again.
constexpr int kProbeMilliseconds = 1000;

const std::string kCalendarHead =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Daybrook//Daybrook Calendar//EN\r\n";
const std::string kCalendarTail = "END:VCALENDAR\r\n";

// Owns one GLib reference.
template <typename T>
struct GObjectRef {
    T* object = nullptr;
    GObjectRef() = default;
    explicit GObjectRef(T* taken) : object(taken) {}
    GObjectRef(const GObjectRef& other) : object(other.object) {
        if (object) {
            g_object_ref(object);
        }
    }
    GObjectRef(GObjectRef&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    GObjectRef& operator=(GObjectRef other) noexcept {
        std::swap(object, other.object);
        return *this;
    }
    ~GObjectRef() {
        if (object) {
            g_object_unref(object);
        }
    }
    static GObjectRef shared(T* object) {
        if (object) {
            g_object_ref(object);
        }
        return GObjectRef(object);
    }
    T* get() const { return object; }
    explicit operator bool() const { return object != nullptr; }
};

QString takeMessage(GError* error);

enum class BusAnswer { answers, silent, noBus };

// Whether the bus name answers a ping within the time; the bus starts the service that owns
// it when it knows how to.
BusAnswer pingBusName(const char* busName, const char* objectPath,
                      std::chrono::milliseconds within) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        takeMessage(error);
        return BusAnswer::noBus;
    }
    GVariant* reply = g_dbus_connection_call_sync(
        bus, busName, objectPath, "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr,
        G_DBUS_CALL_FLAGS_NONE, static_cast<int>(within.count()), nullptr, &error);
    takeMessage(error);
    g_object_unref(bus);
    if (!reply) {
        return BusAnswer::silent;
    }
    g_variant_unref(reply);
    return BusAnswer::answers;
}

bool busNameAnswers(const char* busName, const char* objectPath, std::chrono::milliseconds within) {
    return pingBusName(busName, objectPath, within) == BusAnswer::answers;
}

QString takeMessage(GError* error) {
    if (!error) {
        return QString();
    }
    QString message = QString::fromUtf8(error->message);
    g_error_free(error);
    return message;
}

std::string takeText(gchar* text) {
    std::string taken = text ? text : "";
    g_free(text);
    return taken;
}

std::string sourceText(const gchar* text) {
    return text ? text : "";
}

// "#RRGGBB", as the service keeps a calendar's colour.
std::optional<DeviceColor> parseServiceColor(const gchar* text) {
    const QString color = QString::fromUtf8(text ? text : "");
    if (!color.startsWith(QLatin1Char('#')) || color.size() != 7) {
        return std::nullopt;
    }
    bool ok = false;
    const uint value = color.mid(1).toUInt(&ok, 16);
    if (!ok) {
        return std::nullopt;
    }
    return DeviceColor{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0,
                       (value & 0xFF) / 255.0, 1};
}

DeviceCalendarType typeOfBackend(const std::string& backend) {
    if (backend == "caldav" || backend == "google") {
        return DeviceCalendarType::calDAV;
    }
    if (backend == "ews" || backend == "exchange" || backend == "mapi" ||
        backend == "microsoft365") {
        return DeviceCalendarType::exchange;
    }
    if (backend == "webcal" || backend == "weather") {
        return DeviceCalendarType::subscription;
    }
    if (backend == "contacts") {
        return DeviceCalendarType::birthday;
    }
    return DeviceCalendarType::local;
}

// The occurrence a component stands for: its RECURRENCE-ID, empty for a series or a single
// event.
std::string recurrenceIDOf(ICalComponent* component) {
    ICalProperty* property =
        i_cal_component_get_first_property(component, I_CAL_RECURRENCEID_PROPERTY);
    if (!property) {
        return {};
    }
    std::string value = takeText(i_cal_property_get_value_as_string(property));
    g_object_unref(property);
    return value;
}

// The components of one UID as written, the series first, each by its occurrence.
struct UIDComponents {
    std::vector<std::pair<std::string, std::string>> components;  // occurrence, text
    std::vector<std::string> zones;
};

// The VEVENTs (and zone definitions) of an iCalendar text, in libical's own writing, so that
// they compare with what the service gives.
UIDComponents componentsOfText(const std::string& text) {
    UIDComponents found;
    ICalComponent* root = i_cal_component_new_from_string(text.c_str());
    if (!root) {
        return found;
    }
    for (ICalComponent* child = i_cal_component_get_first_component(root, I_CAL_ANY_COMPONENT);
         child; child = i_cal_component_get_next_component(root, I_CAL_ANY_COMPONENT)) {
        const ICalComponentKind kind = i_cal_component_isa(child);
        if (kind == I_CAL_VEVENT_COMPONENT) {
            found.components.emplace_back(recurrenceIDOf(child),
                                          takeText(i_cal_component_as_ical_string(child)));
        } else if (kind == I_CAL_VTIMEZONE_COMPONENT) {
            found.zones.push_back(takeText(i_cal_component_as_ical_string(child)));
        }
        g_object_unref(child);
    }
    g_object_unref(root);
    std::stable_partition(found.components.begin(), found.components.end(),
                          [](const auto& component) { return component.first.empty(); });
    return found;
}

// The TZID parameter values of a component's text, its folded lines joined first.
std::set<std::string> namedTZIDs(const std::string& component) {
    std::set<std::string> tzids;
    if (component.find("TZID=") == std::string::npos) {
        return tzids;
    }
    std::string unfolded;
    unfolded.reserve(component.size());
    const auto continues = [&](std::size_t at) {
        return at < component.size() && (component[at] == ' ' || component[at] == '\t');
    };
    for (std::size_t at = 0; at < component.size(); ++at) {
        if (component.compare(at, 2, "\r\n") == 0 && continues(at + 2)) {
            at += 2;
        } else if (component[at] == '\n' && continues(at + 1)) {
            at += 1;
        } else {
            unfolded += component[at];
        }
    }
    constexpr std::string_view kParameter = ";TZID=";
    for (std::size_t at = unfolded.find(kParameter); at != std::string::npos;
         at = unfolded.find(kParameter, at + 1)) {
        std::size_t from = at + kParameter.size();
        std::size_t to = 0;
        if (from < unfolded.size() && unfolded[from] == '"') {
            ++from;
            to = unfolded.find('"', from);
        } else {
            to = unfolded.find_first_of(":;,\r\n", from);
        }
        if (to != std::string::npos && to > from) {
            tzids.insert(unfolded.substr(from, to - from));
        }
    }
    return tzids;
}

// The service's definitions of the zones the components name that the zone database does not
// know by name: a display name such as "Customized Time Zone" means nothing without its
// definition, which the service keeps apart from the event.
std::vector<std::string> serviceZoneDefinitions(ECalClient* client,
                                                const std::vector<std::string>& components) {
    std::set<std::string> tzids;
    for (const std::string& component : components) {
        tzids.merge(namedTZIDs(component));
    }
    std::vector<std::string> definitions;
    for (const std::string& tzid : tzids) {
        // Resolved once for the whole program, not once for each event.
        if (ItemZone::named(tzid).resolved()) {
            continue;
        }
        ICalTimezone* zone = nullptr;  // the client's own
        GError* error = nullptr;
        if (!e_cal_client_get_timezone_sync(client, tzid.c_str(), &zone, nullptr, &error) ||
            !zone) {
            takeMessage(error);
            continue;
        }
        if (ICalComponent* definition = i_cal_timezone_get_component(zone)) {
            definitions.push_back(takeText(i_cal_component_as_ical_string(definition)));
            g_object_unref(definition);
        }
    }
    return definitions;
}

// One UID's components after the definitions of the zones only the service defines. The
// definitions are asked for where the components were read, on the service's thread.
std::vector<std::string> withServiceZones(ECalClient* client, std::vector<std::string> components) {
    std::vector<std::string> parts = serviceZoneDefinitions(client, components);
    parts.insert(parts.end(), std::make_move_iterator(components.begin()),
                 std::make_move_iterator(components.end()));
    return parts;
}

// One UID's components, with the zone definitions they need, in a calendar text.
std::string calendarTextOf(const std::vector<std::string>& parts) {
    std::string text = kCalendarHead;
    for (const std::string& part : parts) {
        text += part;
    }
    return text + kCalendarTail;
}

// Every event of a calendar as iCalendar texts by UID, the series before its changed
// occurrences.
std::optional<std::map<std::string, std::vector<std::string>>> readAllTexts(
    ECalClient* client, GCancellable* cancellable, QString& failure) {
    GSList* objects = nullptr;
    GError* error = nullptr;
    if (!e_cal_client_get_object_list_sync(client, "#t", &objects, cancellable, &error)) {
        failure = takeMessage(error);
        return std::nullopt;
    }
    std::map<std::string, std::vector<std::string>> byUID;
    for (GSList* link = objects; link; link = link->next) {
        auto* component = static_cast<ICalComponent*>(link->data);
        std::vector<std::string>& texts = byUID[sourceText(i_cal_component_get_uid(component))];
        std::string text = takeText(i_cal_component_as_ical_string(component));
        if (recurrenceIDOf(component).empty()) {
            texts.insert(texts.begin(), std::move(text));
        } else {
            texts.push_back(std::move(text));
        }
    }
    g_slist_free_full(objects, g_object_unref);
    return byUID;
}

// Every event of a calendar by UID, each with the zone definitions only the service holds.
std::optional<std::map<std::string, std::vector<std::string>>> readAllTextsWithZones(
    ECalClient* client, GCancellable* cancellable, QString& failure) {
    auto byUID = readAllTexts(client, cancellable, failure);
    if (byUID) {
        for (auto& [uid, components] : *byUID) {
            components = withServiceZones(client, std::move(components));
        }
    }
    return byUID;
}

enum class Lookup { found, missing, failed };

// The components of one UID as the service keeps them.
Lookup readUID(ECalClient* client, GCancellable* cancellable, const std::string& uid,
               std::vector<std::string>& texts, QString& failure) {
    GSList* components = nullptr;
    GError* error = nullptr;
    if (!e_cal_client_get_objects_for_uid_sync(client, uid.c_str(), &components, cancellable,
                                               &error)) {
        const bool missing =
            g_error_matches(error, E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND);
        failure = takeMessage(error);
        return missing ? Lookup::missing : Lookup::failed;
    }
    for (GSList* link = components; link; link = link->next) {
        ICalComponent* component =
            e_cal_component_get_icalcomponent(static_cast<ECalComponent*>(link->data));
        std::string text = takeText(i_cal_component_as_ical_string(component));
        if (recurrenceIDOf(component).empty()) {
            texts.insert(texts.begin(), std::move(text));
        } else {
            texts.push_back(std::move(text));
        }
    }
    g_slist_free_full(components, g_object_unref);
    return texts.empty() ? Lookup::missing : Lookup::found;
}

ECalObjModType modificationOf(EdsCalendarStore::Operation::Reach reach) {
    switch (reach) {
        case EdsCalendarStore::Operation::Reach::thisOccurrence:
            return E_CAL_OBJ_MOD_THIS;
        case EdsCalendarStore::Operation::Reach::thisAndFuture:
            return E_CAL_OBJ_MOD_THIS_AND_FUTURE;
        case EdsCalendarStore::Operation::Reach::onlyThis:
            return E_CAL_OBJ_MOD_ONLY_THIS;
        case EdsCalendarStore::Operation::Reach::all:
            break;
    }
    return E_CAL_OBJ_MOD_ALL;
}

void addZones(ECalClient* client, GCancellable* cancellable,
              const std::vector<std::string>& zones) {
    for (const std::string& text : zones) {
        ICalComponent* component = i_cal_component_new_from_string(text.c_str());
        if (!component) {
            continue;
        }
        ICalTimezone* zone = i_cal_timezone_new();
        if (i_cal_timezone_set_component(zone, component)) {
            e_cal_client_add_timezone_sync(client, zone, cancellable, nullptr);
        }
        g_object_unref(zone);
        g_object_unref(component);
    }
}

bool apply(ECalClient* client, GCancellable* cancellable,
           const EdsCalendarStore::Operation& operation) {
    using Kind = EdsCalendarStore::Operation::Kind;
    GError* error = nullptr;
    if (operation.kind == Kind::remove) {
        const bool removed = e_cal_client_remove_object_sync(
            client, operation.uid.c_str(),
            operation.recurrenceID.empty() ? nullptr : operation.recurrenceID.c_str(),
            modificationOf(operation.reach), E_CAL_OPERATION_FLAG_NONE, cancellable, &error);
        takeMessage(error);
        return removed;
    }
    addZones(client, cancellable, operation.zones);
    ICalComponent* component = i_cal_component_new_from_string(operation.componentText.c_str());
    if (!component) {
        return false;
    }
    bool done = false;
    if (operation.kind == Kind::create) {
        gchar* uid = nullptr;
        done = e_cal_client_create_object_sync(client, component, E_CAL_OPERATION_FLAG_NONE, &uid,
                                               cancellable, &error);
        g_free(uid);
    } else {
        done = e_cal_client_modify_object_sync(client, component, modificationOf(operation.reach),
                                               E_CAL_OPERATION_FLAG_NONE, cancellable, &error);
    }
    takeMessage(error);
    g_object_unref(component);
    return done;
}

// Puts a UID back as it was: the series, then its changed occurrences.
void restore(ECalClient* client, GCancellable* cancellable, const std::string& uid,
             const std::optional<std::vector<std::string>>& before) {
    e_cal_client_remove_object_sync(client, uid.c_str(), nullptr, E_CAL_OBJ_MOD_ALL,
                                    E_CAL_OPERATION_FLAG_NONE, cancellable, nullptr);
    if (!before) {
        return;
    }
    bool first = true;
    for (const std::string& text : *before) {
        EdsCalendarStore::Operation operation;
        operation.kind = first ? EdsCalendarStore::Operation::Kind::create
                               : EdsCalendarStore::Operation::Kind::modify;
        operation.reach = EdsCalendarStore::Operation::Reach::thisOccurrence;
        operation.uid = uid;
        operation.componentText = text;
        apply(client, cancellable, operation);
        first = false;
    }
}

EventCalendar emptyServiceFile() {
    return std::move(*EventCalendar::read(kCalendarHead + kCalendarTail, "device").calendar());
}

// The writes that turn a UID's components from `before` into `after`: a changed series is
// written whole and its changed occurrences again after it, since writing a series may drop
// them; otherwise each changed occurrence alone.
void appendDifference(const std::string& calendarIdentifier, const std::string& uid,
                      const UIDComponents& before, const UIDComponents& after,
                      std::vector<EdsCalendarStore::Operation>& operations) {
    using Operation = EdsCalendarStore::Operation;
    const auto operation = [&](Operation::Kind kind, Operation::Reach reach) {
        Operation made;
        made.kind = kind;
        made.reach = reach;
        made.calendarIdentifier = calendarIdentifier;
        made.uid = uid;
        made.zones = after.zones;
        return made;
    };
    if (after.components.empty()) {
        if (!before.components.empty()) {
            operations.push_back(operation(Operation::Kind::remove, Operation::Reach::all));
        }
        return;
    }
    const auto beforeText = [&](const std::string& occurrence) -> const std::string* {
        for (const auto& [id, text] : before.components) {
            if (id == occurrence) {
                return &text;
            }
        }
        return nullptr;
    };
    const bool isNew = before.components.empty();
    const std::string* series = beforeText(after.components.front().first);
    const bool seriesChanged = isNew || !series || *series != after.components.front().second;
    for (const auto& [occurrence, text] : after.components) {
        const bool isSeries = occurrence.empty();
        const std::string* old = beforeText(occurrence);
        if (isSeries && !seriesChanged) {
            continue;
        }
        if (!isSeries && !seriesChanged && old && *old == text) {
            continue;
        }
        Operation made =
            operation(isSeries && isNew ? Operation::Kind::create : Operation::Kind::modify,
                      isSeries ? Operation::Reach::all : Operation::Reach::thisOccurrence);
        made.componentText = text;
        operations.push_back(std::move(made));
    }
    for (const auto& [occurrence, text] : before.components) {
        const bool kept = std::any_of(after.components.begin(), after.components.end(),
                                      [&](const auto& now) { return now.first == occurrence; });
        if (!occurrence.empty() && !kept) {
            Operation made = operation(Operation::Kind::remove, Operation::Reach::onlyThis);
            made.recurrenceID = occurrence;
            operations.push_back(std::move(made));
        }
    }
}

}  // namespace

// The source registry, on the GUI thread: the calendars, their names and colours. Reading it
// asks the registry's own copy of the sources, not the calendar factory.
struct EdsCalendarStore::Service {
    EdsCalendarStore* store = nullptr;
    GObjectRef<ESourceRegistry> registry;
    QString registryFailure;
    mutable std::optional<std::vector<DeviceCalendar>> listing;
    // Handed to each job: cancelled when the store stops waiting for the factory.
    GObjectRef<GCancellable> cancellable{g_cancellable_new()};

    // Handed to a registry's client being made, which may be done after the store has gone.
    std::shared_ptr<Service*> self = std::make_shared<Service*>(this);
    GObjectRef<GCancellable> making{g_cancellable_new()};

    explicit Service(EdsCalendarStore* owner) : store(owner) {}
    ~Service() {
        g_cancellable_cancel(making.get());
        disconnectRegistry();
    }

    bool connectRegistry() {
        if (registry) {
            return true;
        }
        GError* error = nullptr;
        GObjectRef<ESourceRegistry> made(e_source_registry_new_sync(nullptr, &error));
        if (!made) {
            registryFailure = takeMessage(error);
            return false;
        }
        takeRegistry(std::move(made));
        return true;
    }

    void takeRegistry(GObjectRef<ESourceRegistry> made) {
        registry = std::move(made);
        registryFailure.clear();
        for (const char* signal : {"source-added", "source-removed", "source-changed",
                                   "source-enabled", "source-disabled"}) {
            g_signal_connect(registry.get(), signal, G_CALLBACK(&Service::sourcesChanged), this);
        }
    }

    // Makes the registry's client without waiting for it; the store hears how it went, on
    // this thread, unless it has gone by then.
    void connectRegistryLater() {
        auto* alive = new std::weak_ptr<Service*>(self);
        e_source_registry_new(making.get(), &Service::registryMade, alive);
    }

    static void registryMade(GObject*, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<std::weak_ptr<Service*>> alive(
            static_cast<std::weak_ptr<Service*>*>(data));
        GError* error = nullptr;
        GObjectRef<ESourceRegistry> made(e_source_registry_new_finish(result, &error));
        const QString failure = takeMessage(error);
        const std::shared_ptr<Service*> service = alive->lock();
        if (!service) {
            return;
        }
        Service& owner = **service;
        if (!made || owner.registry) {
            owner.registryFailure = failure;
            owner.store->registryMade(static_cast<bool>(owner.registry));
            return;
        }
        owner.takeRegistry(std::move(made));
        owner.store->registryMade(true);
    }

    void disconnectRegistry() {
        if (registry) {
            g_signal_handlers_disconnect_by_data(registry.get(), this);
        }
        registry = GObjectRef<ESourceRegistry>();
    }

    static void sourcesChanged(ESourceRegistry*, ESource*, gpointer data) {
        auto* service = static_cast<Service*>(data);
        service->listing.reset();
        service->store->announceChange();
    }

    std::vector<std::string> enabledCalendars() const {
        std::vector<std::string> identifiers;
        if (!registry) {
            return identifiers;
        }
        GList* sources =
            e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_CALENDAR);
        for (GList* link = sources; link; link = link->next) {
            identifiers.push_back(sourceText(e_source_get_uid(E_SOURCE(link->data))));
        }
        g_list_free_full(sources, g_object_unref);
        return identifiers;
    }

    GObjectRef<ESource> source(const std::string& identifier) const {
        if (!registry) {
            return {};
        }
        return GObjectRef<ESource>(
            e_source_registry_ref_source(registry.get(), identifier.c_str()));
    }

    DeviceCalendar describe(const std::string& identifier, const ClientStatus& status) const {
        DeviceCalendar calendar;
        calendar.identifier = identifier;
        const GObjectRef<ESource> found = source(identifier);
        if (!found) {
            return calendar;
        }
        calendar.title = sourceText(e_source_get_display_name(found.get()));
        auto* extension = e_source_get_extension(found.get(), E_SOURCE_EXTENSION_CALENDAR);
        calendar.color =
            parseServiceColor(e_source_selectable_get_color(E_SOURCE_SELECTABLE(extension)));
        calendar.type = typeOfBackend(
            sourceText(e_source_backend_get_backend_name(E_SOURCE_BACKEND(extension))));
        const std::string parent = sourceText(e_source_get_parent(found.get()));
        // The service's own groups ("On This Computer", "On The Web") are no accounts.
        if (!parent.empty() && !parent.ends_with("-stub")) {
            if (const GObjectRef<ESource> account = source(parent)) {
                calendar.sourceTitle = sourceText(e_source_get_display_name(account.get()));
            }
        }
        calendar.allowsContentModifications = status.isOpen && !status.isReadOnly;
        return calendar;
    }
};

// The service thread's way back to the store, cut as the store goes: the thread may then still
// be held up in a call to a factory that hangs, and what it tells afterwards reaches no one.
struct EdsCalendarStore::StoreLink {
    explicit StoreLink(EdsCalendarStore* owner) : store(owner) {}

    // Runs the function with the store on the store's thread, unless the store has gone.
    template <typename Function>
    void tell(Function function) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!store) {
            return;
        }
        QMetaObject::invokeMethod(
            store, [store = store, function = std::move(function)] { function(*store); },
            Qt::QueuedConnection);
    }

    void cut() {
        const std::lock_guard<std::mutex> lock(mutex);
        store = nullptr;
    }

    std::mutex mutex;
    EdsCalendarStore* store;
};

// The calendar factory's clients, each with its view, on the service thread alone: made,
// used and dropped there, their signals handled there and handed to the store on the GUI
// thread.
struct EdsCalendarStore::Connections {
    struct Client {
        GObjectRef<ECalClient> client;
        GObjectRef<ECalClientView> view;
        DeviceStoreFailure failure;
        qint64 failedAt = 0;      // milliseconds since 1970
        void* context = nullptr;  // the signal handlers' data
    };
    // What a GLib signal handler needs to reach the store.
    struct Context {
        std::shared_ptr<StoreLink> link;
        std::string calendarIdentifier;
    };

    std::shared_ptr<StoreLink> link;
    GObjectRef<ESourceRegistry> registry;
    // The running job's: cancelled when the store stops waiting for the factory.
    GObjectRef<GCancellable> cancellable;
    std::map<std::string, Client> clients;
    std::vector<std::unique_ptr<Context>> contexts;
    // The store has gone: nothing is opened any more.
    bool isClosed = false;

    // Forgets the clients; a view is stopped only while the factory answers, since stopping
    // it asks the factory and waits.
    void dropClients(bool factoryAnswers) {
        for (auto& [identifier, client] : clients) {
            if (client.view) {
                g_signal_handlers_disconnect_by_data(client.view.get(), client.context);
                if (factoryAnswers) {
                    e_cal_client_view_stop(client.view.get(), nullptr);
                }
            }
            if (client.client) {
                g_signal_handlers_disconnect_by_data(client.client.get(), client.context);
            }
        }
        clients.clear();
        contexts.clear();
    }

    static void backendDied(EClient*, gpointer data) {
        static_cast<Context*>(data)->link->tell(
            [](EdsCalendarStore& store) { store.serviceAway(); });
    }

    static void tellStale(const Context& context, std::vector<std::string> uids) {
        context.link->tell([calendar = context.calendarIdentifier,
                            uids = std::move(uids)](EdsCalendarStore& store) {
            if (store.isImportWriting(calendar)) {
                // Read again once the import is written, rather than at each of its batches.
                store.outdate(calendar);
                return;
            }
            for (const std::string& uid : uids) {
                store.markStale(calendar, uid);
            }
            store.announceChange();
        });
    }

    static void viewChanged(ECalClientView*, const GSList* objects, gpointer data) {
        std::vector<std::string> uids;
        for (const GSList* link = objects; link; link = link->next) {
            auto* component = static_cast<ICalComponent*>(link->data);
            uids.push_back(sourceText(i_cal_component_get_uid(component)));
        }
        tellStale(*static_cast<Context*>(data), std::move(uids));
    }

    static void viewRemoved(ECalClientView*, const GSList* identifiers, gpointer data) {
        std::vector<std::string> uids;
        for (const GSList* link = identifiers; link; link = link->next) {
            auto* identifier = static_cast<ECalComponentId*>(link->data);
            uids.push_back(sourceText(e_cal_component_id_get_uid(identifier)));
        }
        tellStale(*static_cast<Context*>(data), std::move(uids));
    }

    // Opens the calendar's client unless it is open or failed a moment ago; starts its view.
    Client& client(const std::string& identifier) {
        Client& entry = clients[identifier];
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (entry.failure && now - entry.failedAt >= kRetryMilliseconds) {
            entry.failure.reset();
        }
        if (entry.client || entry.failure || isClosed) {
            return entry;
        }
        GObjectRef<ESource> found;
        if (registry) {
            found = GObjectRef<ESource>(
                e_source_registry_ref_source(registry.get(), identifier.c_str()));
        }
        if (!found) {
            entry.failure = DeviceStoreError::Kind::calendarLeftService;
            entry.failedAt = now;
            return entry;
        }
        GError* error = nullptr;
        GObjectRef<ECalClient> opened(E_CAL_CLIENT(
            e_cal_client_connect_sync(found.get(), E_CAL_CLIENT_SOURCE_TYPE_EVENTS,
                                      kNoWaitForConnection, cancellable.get(), &error)));
        if (!opened) {
            entry.failure =
                DeviceStoreError(DeviceStoreError::Kind::calendarRefused, takeMessage(error));
            entry.failedAt = now;
            return entry;
        }
        entry.client = std::move(opened);
        auto& context = contexts.emplace_back(std::make_unique<Context>(Context{link, identifier}));
        entry.context = context.get();
        g_signal_connect(entry.client.get(), "backend-died", G_CALLBACK(&backendDied),
                         context.get());
        startView(entry, context.get());
        return entry;
    }

    void startView(Client& entry, Context* context) const {
        ECalClientView* view = nullptr;
        if (!e_cal_client_get_view_sync(entry.client.get(), "#t", &view, cancellable.get(),
                                        nullptr)) {
            return;
        }
        entry.view = GObjectRef<ECalClientView>(view);
        // The store reads what is there itself; the view tells only of changes.
        e_cal_client_view_set_flags(view, E_CAL_CLIENT_VIEW_FLAGS_NONE, nullptr);
        g_signal_connect(view, "objects-added", G_CALLBACK(&viewChanged), context);
        g_signal_connect(view, "objects-modified", G_CALLBACK(&viewChanged), context);
        g_signal_connect(view, "objects-removed", G_CALLBACK(&viewRemoved), context);
        e_cal_client_view_start(view, nullptr);
    }

    ECalClient* openClient(const std::string& identifier) {
        return client(identifier).client.get();
    }

    ClientStatus status(const std::string& identifier) {
        const Client& entry = client(identifier);
        ClientStatus found;
        found.isOpen = static_cast<bool>(entry.client);
        found.isReadOnly = !entry.client || e_client_is_readonly(E_CLIENT(entry.client.get()));
        found.failure = entry.failure;
        return found;
    }

    ClientStatuses statuses(const std::vector<std::string>& identifiers) {
        ClientStatuses found;
        for (const std::string& identifier : identifiers) {
            found[identifier] = status(identifier);
        }
        return found;
    }
};

namespace {

// A job's answer, shared by the thread that runs it and the one that waits for it.
template <typename T>
struct Answer {
    std::mutex mutex;
    std::condition_variable finished;
    std::optional<T> value;
    bool givenUp = false;        // the one waiting waits no longer
    QEventLoop* loop = nullptr;  // the GUI thread's wait, read on the GUI thread alone
};

// The factory's own bus name: asking it starts the factory where it is not running.
bool factoryAnswers(std::chrono::milliseconds within) {
    return busNameAnswers("org.gnome.evolution.dataserver.Calendar8",
                          "/org/gnome/evolution/dataserver/CalendarFactory", within);
}

}  // namespace

// Every event of every calendar, read on a worker: the service thread opens each calendar
// and takes its texts, then each UID's text is read on its own.
struct EdsCalendarStore::EdsReadAhead final : DeviceReadAhead {
    struct Source {
        std::string identifier;
        bool isRead = false;
    };
    // What the service thread gave.
    struct Listing {
        ClientStatuses statuses;
        std::vector<std::pair<std::string, std::map<std::string, std::vector<std::string>>>> texts;
    };

    EdsReadAhead(std::vector<Source> sources, Calendar local,
                 std::shared_ptr<EdsServiceThread> thread, std::shared_ptr<Connections> connections,
                 GObjectRef<GCancellable> cancellable)
        : sources(std::move(sources)),
          local(std::move(local)),
          thread(std::move(thread)),
          connections(connections),
          cancellable(std::move(cancellable)) {}

    std::size_t list() override {
        std::vector<std::string> identifiers;
        for (const Source& source : sources) {
            identifiers.push_back(source.identifier);
        }
        thread->post(
            [answer = answer, identifiers, connections = connections, cancellable = cancellable] {
                connections->cancellable = cancellable;
                Listing listing;
                listing.statuses = connections->statuses(identifiers);
                for (const std::string& identifier : identifiers) {
                    ECalClient* client = connections->clients[identifier].client.get();
                    QString failure;
                    auto texts = client ? readAllTextsWithZones(client, cancellable.get(), failure)
                                        : std::nullopt;
                    if (texts) {
                        listing.texts.emplace_back(identifier, std::move(*texts));
                    }
                }
                const std::lock_guard<std::mutex> lock(answer->mutex);
                answer->value = std::move(listing);
                answer->finished.notify_all();
            });
        std::unique_lock<std::mutex> lock(answer->mutex);
        if (!answer->finished.wait_for(
                lock, kReadAheadWait,
                [&] { return answer->value.has_value() || answer->givenUp; }) ||
            answer->givenUp) {
            // The factory does not answer, or the reading is no longer wanted: nothing is read
            // ahead, and the store's own queries find out why.
            g_cancellable_cancel(cancellable.get());
            return 0;
        }
        statuses = std::move(answer->value->statuses);
        for (auto& [identifier, byUID] : answer->value->texts) {
            for (Source& source : sources) {
                source.isRead = source.isRead || source.identifier == identifier;
            }
            for (const auto& [uid, components] : byUID) {
                calendarIdentifiers.push_back(identifier);
                uids.push_back(uid);
                texts.push_back(calendarTextOf(components));
            }
        }
        files.resize(texts.size());
        return texts.size();
    }

    void read(std::size_t index) override {
        Calendar calendar = calendars.take();
        files[index] =
            DeviceEventFile::read(texts[index], calendarIdentifiers[index],
                                  calendarIdentifiers[index] + "/" + uids[index], calendar);
        texts[index].clear();
        texts[index].shrink_to_fit();
        calendars.giveBack(std::move(calendar));
    }

    void giveUp() override {
        const std::lock_guard<std::mutex> lock(answer->mutex);
        answer->givenUp = true;
        answer->finished.notify_all();
    }

    std::optional<std::vector<DeviceEvent>> eventsBetween(Instant start, Instant end) override {
        std::vector<DeviceEvent> found;
        for (DeviceEventFile& file : files) {
            file.appendEvents(start, end, local, found);
        }
        return found;
    }

    std::vector<Source> sources;
    Calendar local;
    std::shared_ptr<EdsServiceThread> thread;
    std::shared_ptr<Connections> connections;
    GObjectRef<GCancellable> cancellable;
    std::shared_ptr<Answer<Listing>> answer = std::make_shared<Answer<Listing>>();
    CalendarPool calendars{local};
    ClientStatuses statuses;
    std::vector<std::string> calendarIdentifiers;
    std::vector<std::string> uids;
    std::vector<std::string> texts;
    std::vector<DeviceEventFile> files;
};

EdsCalendarStore::EdsCalendarStore(QObject* parent)
    : DeviceCalendarStore(parent),
      service_(std::make_unique<Service>(this)),
      link_(std::make_shared<StoreLink>(this)),
      connections_(std::make_shared<Connections>()),
      thread_(std::make_shared<EdsServiceThread>()),
      registryBackoff_(kFirstRegistryRetry) {
    debounce_.setSingleShot(true);
    debounce_.setInterval(kServiceSettleMilliseconds);
    connect(&debounce_, &QTimer::timeout, this, &DeviceCalendarStore::changed);
    probe_.setInterval(kProbeMilliseconds);
    connect(&probe_, &QTimer::timeout, this, &EdsCalendarStore::probeService);
    registryRetry_.setSingleShot(true);
    connect(&registryRetry_, &QTimer::timeout, this, &EdsCalendarStore::probeRegistry);
    connections_->link = link_;
    // Making the registry's client waits for the registry's answer as long as it takes: it is
    // made only once the registry answers a ping.
    const BusAnswer answer = pingBusName(kRegistryBusName, kRegistryPath, kRegistryWait);
    if (answer == BusAnswer::answers && service_->connectRegistry()) {
        connections_->registry = service_->registry;
        return;
    }
    hasSessionBus_ = answer != BusAnswer::noBus;
    // Whoever took the access before the store was made hears that it is not there yet.
    announceChange();
    retryRegistryLater();
}

EdsCalendarStore::~EdsCalendarStore() {
    // The store waits for nothing on its way out, so a factory that hangs does not hold up
    // quitting: the jobs still to run tell it nothing, a job waiting on the factory gives up,
    // and the clients are dropped on the service thread whenever it gets to it. A write never
    // waits here: each was answered or reported as failed while its save waited.
    link_->cut();
    g_cancellable_cancel(service_->cancellable.get());
    thread_->post([connections = connections_] {
        // Stopping a view asks the factory and waits; dropping it is enough.
        connections->dropClients(false);
        connections->isClosed = true;
        connections->registry = GObjectRef<ESourceRegistry>();
    });
}

DeviceAuthorization EdsCalendarStore::authorizationStatus() const {
    return service_->registry ? DeviceAuthorization::fullAccess : DeviceAuthorization::restricted;
}

// The registry is asked in the background; until it answers, access is not given, and the
// store tells of the change once it is.
void EdsCalendarStore::requestFullAccess(AccessCompletion completion) {
    QTimer::singleShot(0, this, [this, completion = std::move(completion)] {
        const bool granted = static_cast<bool>(service_->registry);
        if (!granted) {
            probeRegistry();
        }
        completion(granted, granted ? std::nullopt : DeviceStoreFailure(unreachable()));
    });
}

bool EdsCalendarStore::isConnected() const {
    return static_cast<bool>(service_->registry);
}

DeviceStoreError EdsCalendarStore::unreachable() const {
    return hasSessionBus_ ? DeviceStoreError::Kind::serviceSilent
                          : DeviceStoreError::Kind::noSessionBus;
}

void EdsCalendarStore::retryRegistryLater() {
    registryRetry_.start(registryBackoff_);
    registryBackoff_ = std::min(registryBackoff_ * 2, kLastRegistryRetry);
}

void EdsCalendarStore::probeRegistry() {
    if (registryProbing_ || service_->registry) {
        return;
    }
    registryProbing_ = true;
    registryRetry_.stop();
    thread_->post([link = link_] {
        const BusAnswer answer = pingBusName(kRegistryBusName, kRegistryPath, kRegistryProbeWait);
        link->tell([answer](EdsCalendarStore& store) {
            store.registryProbed(answer == BusAnswer::answers, answer != BusAnswer::noBus);
        });
    });
}

void EdsCalendarStore::registryProbed(bool answers, bool hasSessionBus) {
    if (service_->registry) {
        registryProbing_ = false;
        return;
    }
    const bool busChanged = hasSessionBus != hasSessionBus_;
    hasSessionBus_ = hasSessionBus;
    if (!answers) {
        registryProbing_ = false;
        if (busChanged) {
            announceChange();
        }
        retryRegistryLater();
        return;
    }
    // Its client is made without holding up the window, should the registry stop again.
    service_->connectRegistryLater();
}

void EdsCalendarStore::registryMade(bool connected) {
    registryProbing_ = false;
    if (!connected) {
        retryRegistryLater();
        return;
    }
    registryBackoff_ = kFirstRegistryRetry;
    thread_->post([connections = connections_, registry = service_->registry] {
        connections->registry = registry;
    });
    service_->listing.reset();
    forgetReadings();
    statuses_.clear();
    announceChange();
}

std::vector<DeviceCalendar> EdsCalendarStore::calendars() const {
    if (service_->listing) {
        return *service_->listing;
    }
    const std::vector<std::string> identifiers = service_->enabledCalendars();
    if (const auto found = ask<ClientStatuses>(
            [identifiers](Connections& connections) { return connections.statuses(identifiers); },
            kCallWait)) {
        takeStatuses(*found);
    }
    std::vector<DeviceCalendar> found;
    for (const std::string& identifier : identifiers) {
        const auto status = statuses_.find(identifier);
        found.push_back(service_->describe(
            identifier, available_ && status != statuses_.end() ? status->second : ClientStatus()));
    }
    std::sort(found.begin(), found.end(), [](const DeviceCalendar& a, const DeviceCalendar& b) {
        return std::tie(a.title, a.identifier) < std::tie(b.title, b.identifier);
    });
    service_->listing = found;
    return found;
}

std::optional<DeviceCalendar> EdsCalendarStore::calendar(const std::string& identifier) const {
    for (DeviceCalendar& calendar : calendars()) {
        if (calendar.identifier == identifier) {
            return std::move(calendar);
        }
    }
    return std::nullopt;
}

std::vector<DeviceStoreNote> EdsCalendarStore::notes() const {
    using Note = DeviceStoreNote;
    if (!service_->registry || !available_) {
        return {Note{Note::Kind::storeUnavailable, unreachable(), {}, 0}};
    }
    std::vector<Note> notes;
    for (const DeviceCalendar& calendar : calendars()) {
        const QString title = QString::fromStdString(calendar.title);
        const auto status = statuses_.find(calendar.identifier);
        if (status != statuses_.end() && status->second.failure) {
            notes.push_back(
                Note{Note::Kind::calendarUnopenable, *status->second.failure, title, 0});
        }
        const auto read = events_.find(calendar.identifier);
        if (read != events_.end() && !read->second.unreadable.empty()) {
            notes.push_back(Note{Note::Kind::eventsUnreadable,
                                 DeviceStoreError::Kind::eventUnreadable, title,
                                 static_cast<int>(read->second.unreadable.size())});
        }
    }
    return notes;
}

template <typename T>
std::optional<T> EdsCalendarStore::ask(std::function<T(Connections&)> job,
                                       std::chrono::milliseconds within) const {
    // A call made while another waits (a timer that fired meanwhile) does not wait behind it.
    if (!available_ || waits_ > 0) {
        return std::nullopt;
    }
    auto answer = std::make_shared<Answer<T>>();
    QEventLoop loop;
    answer->loop = &loop;
    thread_->post([answer, job = std::move(job), connections = connections_,
                   cancellable = service_->cancellable, link = link_] {
        connections->cancellable = cancellable;
        T value = job(*connections);
        {
            const std::lock_guard<std::mutex> lock(answer->mutex);
            answer->value = std::move(value);
        }
        link->tell([answer](EdsCalendarStore&) {
            if (answer->loop) {
                answer->loop->quit();
            }
        });
    });
    QTimer::singleShot(within, &loop, &QEventLoop::quit);
    if (!inputGoesOnWhileWaiting()) {
        QTimer::singleShot(kSilenceCheckAfter, &loop, [answer] {
            // The store may be gone by the time the factory is found silent: the answer
            // alone is reached, on the application's thread.
            QThreadPool::globalInstance()->start([answer] {
                QCoreApplication* application = QCoreApplication::instance();
                if (factoryAnswers(kSilenceCheckWait) || !application) {
                    return;
                }
                QMetaObject::invokeMethod(
                    application,
                    [answer] {
                        if (answer->loop) {
                            answer->loop->quit();
                        }
                    },
                    Qt::QueuedConnection);
            });
        });
    }
    ++waits_;
    // The window draws and its timers run. The user's input goes on too where the caller
    // holds its own (an editor that saves), and a change asked for meanwhile is refused;
    // otherwise what the user does waits for the answer, which comes within the time.
    loop.exec(inputGoesOnWhileWaiting() ? QEventLoop::AllEvents
                                        : QEventLoop::ExcludeUserInputEvents);
    --waits_;
    answer->loop = nullptr;
    std::optional<T> value;
    {
        const std::lock_guard<std::mutex> lock(answer->mutex);
        value = std::move(answer->value);
    }
    if (!value) {
        serviceAway();
    }
    if (changeHeld_ && waits_ == 0) {
        changeHeld_ = false;
        debounce_.start();
    }
    return value;
}

DeviceStoreError EdsCalendarStore::noAnswer() {
    return DeviceStoreError::Kind::serviceSilent;
}

void EdsCalendarStore::takeStatuses(const ClientStatuses& statuses) const {
    for (const auto& [identifier, status] : statuses) {
        statuses_[identifier] = status;
    }
}

void EdsCalendarStore::announceChange() const {
    if (waits_ > 0) {
        changeHeld_ = true;
        return;
    }
    debounce_.start();
}

void EdsCalendarStore::serviceAway() const {
    if (!available_) {
        return;
    }
    available_ = false;
    // What waits on the factory gives up; the clients stay until it answers again.
    g_cancellable_cancel(service_->cancellable.get());
    service_->cancellable = GObjectRef<GCancellable>(g_cancellable_new());
    service_->listing.reset();
    forgetReadings();
    statuses_.clear();
    auto* store = const_cast<EdsCalendarStore*>(this);
    store->probe_.start();
    announceChange();
}

void EdsCalendarStore::probeService() {
    if (probing_) {
        return;
    }
    probing_ = true;
    thread_->post([link = link_] {
        const bool answers = factoryAnswers(std::chrono::milliseconds(kProbeMilliseconds));
        link->tell([answers](EdsCalendarStore& store) {
            store.probing_ = false;
            if (answers) {
                store.serviceBack();
            }
        });
    });
}

void EdsCalendarStore::serviceBack() {
    if (available_) {
        return;
    }
    probe_.stop();
    // The old clients reach a factory that ended, or one that answers again: either way the
    // calendars are opened afresh.
    thread_->post([connections = connections_] { connections->dropClients(true); });
    available_ = true;
    service_->listing.reset();
    forgetReadings();
    announceChange();
}

void EdsCalendarStore::markStale(const std::string& calendarIdentifier,
                                 const std::string& uid) const {
    if (const auto pending = wholeReads_.find(calendarIdentifier); pending != wholeReads_.end()) {
        pending->second.changedMeanwhile.insert(uid);
    }
    const auto found = events_.find(calendarIdentifier);
    if (found == events_.end()) {
        return;
    }
    found->second.stale.insert(uid);
    if (found->second.stale.size() > kMostStaleReadAlone) {
        outdate(calendarIdentifier);
    }
}

void EdsCalendarStore::outdate(const std::string& identifier) const {
    if (const auto pending = wholeReads_.find(identifier); pending != wholeReads_.end()) {
        pending->second.isAllChanged = true;
    }
    const auto found = events_.find(identifier);
    if (found == events_.end()) {
        return;
    }
    if (!found->second.isComplete) {
        found->second = CalendarEvents();
        return;
    }
    found->second.isOutdated = true;
    found->second.stale.clear();
}

void EdsCalendarStore::forgetReadings() const {
    events_.clear();
    // What is being read comes from a factory or registry that went: it is not taken.
    wholeReads_.clear();
}

void EdsCalendarStore::beginWholeRead(const std::string& identifier) const {
    if (!available_ || wholeReads_.contains(identifier) || isImportWriting(identifier)) {
        return;
    }
    const std::uint64_t ticket = ++lastTicket_;
    wholeReads_[identifier].ticket = ticket;
    thread_->post([identifier, ticket, local = currentCalendar(), span = lastSpan_,
                   connections = connections_, cancellable = service_->cancellable, link = link_] {
        connections->cancellable = cancellable;
        const ClientStatus status = connections->status(identifier);
        auto texts = std::make_shared<std::optional<UIDTexts>>();
        if (ECalClient* client = connections->openClient(identifier)) {
            QString failure;
            *texts = readAllTextsWithZones(client, cancellable.get(), failure);
        }
        // The service thread goes on with the window's calls while a worker reads the texts.
        QThreadPool::globalInstance()->start(
            [identifier, ticket, local, span, status, texts, link] {
                auto read = std::make_shared<std::optional<CalendarEvents>>();
                if (*texts) {
                    *read = eventsOfTexts(identifier, **texts, local);
                    texts->reset();
                    if (span) {
                        expand(**read, *span, local);
                    }
                }
                link->tell([identifier, ticket, status, read](EdsCalendarStore& store) {
                    store.takeWholeRead(identifier, ticket, status, std::move(*read));
                });
            });
    });
}

void EdsCalendarStore::expand(CalendarEvents& events, std::pair<Instant, Instant> span,
                              const Calendar& local) {
    CalendarEvents::Expanded& expanded = events.expanded.emplace();
    expanded.start = span.first;
    expanded.end = span.second;
    for (auto& [uid, file] : events.byUID) {
        file.appendEvents(span.first, span.second, local, expanded.events);
    }
}

void EdsCalendarStore::takeWholeRead(const std::string& identifier, std::uint64_t ticket,
                                     ClientStatus status,
                                     std::optional<CalendarEvents> read) const {
    const auto pending = wholeReads_.find(identifier);
    if (pending == wholeReads_.end() || pending->second.ticket != ticket) {
        return;
    }
    WholeRead meanwhile = std::move(pending->second);
    wholeReads_.erase(pending);
    takeStatuses({{identifier, status}});
    const auto kept = events_.find(identifier);
    // A reading that failed leaves the one before, still outdated, to be read again when asked.
    if (!read || kept == events_.end()) {
        return;
    }
    // What changed while it was read may be missing from it: read again, alone or whole.
    read->stale = std::move(meanwhile.changedMeanwhile);
    read->isOutdated = meanwhile.isAllChanged || read->stale.size() > kMostStaleReadAlone;
    if (read->isOutdated) {
        read->stale.clear();
    }
    // The reading it replaces may hold thousands of events: they are let go on a worker.
    auto former = std::make_shared<CalendarEvents>(std::exchange(kept->second, std::move(*read)));
    QThreadPool::globalInstance()->start(
        [former = std::move(former)]() mutable { former.reset(); });
    announceChange();
}

EdsCalendarStore::CalendarEvents& EdsCalendarStore::readCalendar(
    const std::string& identifier) const {
    CalendarEvents& events = events_[identifier];
    if (events.isComplete) {
        if (events.isOutdated) {
            beginWholeRead(identifier);
        }
        refreshStale(identifier, events);
        // Found again: the events read may have been forgotten while the service was asked.
        return events_[identifier];
    }
    struct Read {
        ClientStatus status;
        std::optional<std::map<std::string, std::vector<std::string>>> texts;
    };
    const std::optional<Read> read = ask<Read>(
        [identifier](Connections& connections) {
            Read found;
            found.status = connections.status(identifier);
            if (ECalClient* client = connections.openClient(identifier)) {
                QString failure;
                found.texts = readAllTextsWithZones(client, connections.cancellable.get(), failure);
            }
            return found;
        },
        kCallWait);
    // The factory may have gone while it was asked: what was read is forgotten.
    CalendarEvents& kept = events_[identifier];
    if (!read) {
        return kept;
    }
    takeStatuses({{identifier, read->status}});
    if (!read->texts) {
        return kept;
    }
    kept = eventsOfTexts(identifier, *read->texts, currentCalendar());
    return kept;
}

EdsCalendarStore::CalendarEvents EdsCalendarStore::eventsOfTexts(const std::string& identifier,
                                                                 const UIDTexts& texts,
                                                                 const Calendar& local) {
    CalendarEvents read;
    for (const auto& [uid, components] : texts) {
        DeviceEventFile file = DeviceEventFile::read(calendarTextOf(components), identifier,
                                                     identifier + "/" + uid, local);
        if (!file.holdsEvents()) {
            read.unreadable.insert(uid);
        }
        read.byUID.emplace(uid, std::move(file));
    }
    read.isComplete = true;
    return read;
}

void EdsCalendarStore::refreshStale(const std::string& identifier, CalendarEvents& events) const {
    if (events.stale.empty()) {
        return;
    }
    struct Found {
        Lookup lookup = Lookup::failed;
        std::vector<std::string> texts;
    };
    using Founds = std::map<std::string, Found>;
    const std::set<std::string> stale = std::exchange(events.stale, {});
    const std::optional<Founds> read = ask<Founds>(
        [identifier, stale](Connections& connections) {
            Founds found;
            ECalClient* client = connections.openClient(identifier);
            for (const std::string& uid : stale) {
                Found& one = found[uid];
                QString failure;
                if (client) {
                    one.lookup =
                        readUID(client, connections.cancellable.get(), uid, one.texts, failure);
                    one.texts = withServiceZones(client, std::move(one.texts));
                }
            }
            return found;
        },
        kCallWait);
    const auto kept = events_.find(identifier);
    if (!read || kept == events_.end()) {
        return;
    }
    const Calendar local = currentCalendar();
    for (const auto& [uid, found] : *read) {
        kept->second.byUID.erase(uid);
        kept->second.unreadable.erase(uid);
        if (found.lookup == Lookup::failed) {
            kept->second.isComplete = false;
            continue;
        }
        if (found.lookup == Lookup::found) {
            DeviceEventFile file = DeviceEventFile::read(calendarTextOf(found.texts), identifier,
                                                         identifier + "/" + uid, local);
            if (!file.holdsEvents()) {
                kept->second.unreadable.insert(uid);
            }
            kept->second.byUID.emplace(uid, std::move(file));
        }
    }
    // The expansion kept for the next query (a whole reading's, which may have come while the
    // service was asked) takes the UIDs read here, which are newer.
    reexpand(kept->second, identifier, stale, local);
}

void EdsCalendarStore::reexpand(CalendarEvents& events, const std::string& identifier,
                                const std::set<std::string>& uids, const Calendar& local) {
    if (!events.expanded || uids.empty()) {
        return;
    }
    CalendarEvents::Expanded& expanded = *events.expanded;
    std::vector<DeviceEvent> patched;
    patched.reserve(expanded.events.size());
    // The events stand in the order of their UIDs, as expand() put them.
    auto next = uids.begin();
    const auto expandUpTo = [&](std::string_view uid) {
        for (; next != uids.end() && *next < uid; ++next) {
            if (const auto file = events.byUID.find(*next); file != events.byUID.end()) {
                file->second.appendEvents(expanded.start, expanded.end, local, patched);
            }
        }
    };
    const std::size_t uidFrom = identifier.size() + 1;
    for (DeviceEvent& event : expanded.events) {
        const std::string_view item = event.calendarItemIdentifier;
        const std::string_view uid = item.substr(std::min(uidFrom, item.size()));
        expandUpTo(uid);
        if (next == uids.end() || *next != uid) {
            patched.push_back(std::move(event));
        }
    }
    for (; next != uids.end(); ++next) {
        if (const auto file = events.byUID.find(*next); file != events.byUID.end()) {
            file->second.appendEvents(expanded.start, expanded.end, local, patched);
        }
    }
    expanded.events = std::move(patched);
}

std::vector<DeviceEvent> EdsCalendarStore::events(Instant start, Instant end,
                                                  const std::vector<std::string>& calendars) const {
    std::vector<DeviceEvent> found;
    if (!service_->registry || calendars.empty() || !available_) {
        return found;
    }
    lastSpan_.emplace(start, end);
    const Calendar local = currentCalendar();
    for (const DeviceCalendar& calendar : this->calendars()) {
        if (std::find(calendars.begin(), calendars.end(), calendar.identifier) == calendars.end()) {
            continue;
        }
        appendEvents(readCalendar(calendar.identifier), start, end, local, found);
    }
    return found;
}

void EdsCalendarStore::appendEvents(CalendarEvents& events, Instant start, Instant end,
                                    const Calendar& local, std::vector<DeviceEvent>& found) const {
    // A calendar read again whole was expanded on the worker that read it: its events are
    // handed on rather than copied from each file on the window's thread.
    if (std::optional<CalendarEvents::Expanded> expanded = std::exchange(events.expanded, {});
        expanded && expanded->start == start && expanded->end == end) {
        if (found.empty()) {
            found = std::move(expanded->events);
        } else {
            found.insert(found.end(), std::make_move_iterator(expanded->events.begin()),
                         std::make_move_iterator(expanded->events.end()));
        }
        return;
    }
    for (auto& [uid, file] : events.byUID) {
        file.appendEvents(start, end, local, found);
    }
}

std::shared_ptr<DeviceReadAhead> EdsCalendarStore::readAhead() const {
    if (!service_->registry || !available_) {
        return nullptr;
    }
    std::vector<EdsReadAhead::Source> sources;
    for (const std::string& identifier : service_->enabledCalendars()) {
        sources.push_back(EdsReadAhead::Source{identifier, false});
    }
    return std::make_shared<EdsReadAhead>(std::move(sources), currentCalendar(), thread_,
                                          connections_, service_->cancellable);
}

void EdsCalendarStore::adopt(DeviceReadAhead& read) {
    auto* edsRead = dynamic_cast<EdsReadAhead*>(&read);
    if (!edsRead || !available_) {
        return;
    }
    takeStatuses(edsRead->statuses);
    std::map<std::string, CalendarEvents> adopted;
    for (const EdsReadAhead::Source& source : edsRead->sources) {
        if (source.isRead && !events_.contains(source.identifier)) {
            adopted[source.identifier].isComplete = true;
        }
    }
    for (std::size_t index = 0; index < edsRead->files.size(); ++index) {
        const auto calendar = adopted.find(edsRead->calendarIdentifiers[index]);
        if (calendar == adopted.end()) {
            continue;
        }
        if (!edsRead->files[index].holdsEvents()) {
            calendar->second.unreadable.insert(edsRead->uids[index]);
        }
        calendar->second.byUID.emplace(edsRead->uids[index], std::move(edsRead->files[index]));
    }
    for (auto& [identifier, events] : adopted) {
        events_.emplace(identifier, std::move(events));
    }
    service_->listing.reset();
    edsRead->files.clear();
}

std::optional<EdsCalendarStore::ItemPlace> EdsCalendarStore::place(
    const std::string& itemIdentifier) const {
    for (const DeviceCalendar& calendar : calendars()) {
        const std::string prefix = calendar.identifier + "/";
        if (itemIdentifier.starts_with(prefix) && itemIdentifier.size() > prefix.size()) {
            return ItemPlace{calendar.identifier, itemIdentifier.substr(prefix.size())};
        }
    }
    return std::nullopt;
}

std::optional<DeviceEvent> EdsCalendarStore::event(const std::string& itemIdentifier,
                                                   Instant start) const {
    const std::optional<ItemPlace> found = place(itemIdentifier);
    if (!found) {
        return std::nullopt;
    }
    // An event asked for by itself is read from the service again: an edit may be saved onto
    // it before another client's change of it has been told.
    markStale(found->calendarIdentifier, found->uid);
    CalendarEvents& events = readCalendar(found->calendarIdentifier);
    const auto file = events.byUID.find(found->uid);
    if (file == events.byUID.end()) {
        return std::nullopt;
    }
    return file->second.event(itemIdentifier, start, currentCalendar());
}

std::vector<DeviceEvent> EdsCalendarStore::eventsOfItem(const std::string& itemIdentifier,
                                                        const DayKey& seriesDay) const {
    const std::optional<ItemPlace> found = place(itemIdentifier);
    if (!found) {
        return {};
    }
    markStale(found->calendarIdentifier, found->uid);
    CalendarEvents& events = readCalendar(found->calendarIdentifier);
    const auto file = events.byUID.find(found->uid);
    if (file == events.byUID.end()) {
        return {};
    }
    return file->second.eventsOfItem(itemIdentifier, seriesDay, currentCalendar());
}

std::optional<std::string> EdsCalendarStore::currentText(const ItemPlace& place,
                                                         DeviceStoreFailure& failure) const {
    const std::string key = place.calendarIdentifier + "/" + place.uid;
    if (const auto waiting = waitingTexts_.find(key); waiting != waitingTexts_.end()) {
        if (!waiting->second) {
            failure = DeviceStoreError::Kind::eventGone;
        }
        return waiting->second;
    }
    struct Found {
        Lookup lookup = Lookup::failed;
        std::vector<std::string> texts;
    };
    const std::optional<Found> read = ask<Found>(
        [place](Connections& connections) {
            Found found;
            QString message;
            if (ECalClient* client = connections.openClient(place.calendarIdentifier)) {
                found.lookup =
                    readUID(client, connections.cancellable.get(), place.uid, found.texts, message);
                found.texts = withServiceZones(client, std::move(found.texts));
            }
            return found;
        },
        kCallWait);
    switch (read ? read->lookup : Lookup::failed) {
        case Lookup::found:
            return calendarTextOf(read->texts);
        case Lookup::missing:
            failure = DeviceStoreError::Kind::eventGone;
            return std::nullopt;
        case Lookup::failed:
            break;
    }
    failure = noAnswer();
    return std::nullopt;
}

DeviceStoreFailure EdsCalendarStore::writableCalendar(const std::string& identifier) const {
    if (!service_->registry) {
        return DeviceStoreError::Kind::noAccess;
    }
    const std::optional<DeviceCalendar> found = calendar(identifier);
    if (!available_) {
        return noAnswer();
    }
    if (!found) {
        return DeviceStoreError::Kind::calendarGone;
    }
    const auto status = statuses_.find(identifier);
    if (status == statuses_.end() || !status->second.isOpen) {
        return noAnswer();
    }
    if (!found->allowsContentModifications) {
        return DeviceStoreError::Kind::calendarReadOnly;
    }
    return std::nullopt;
}

DeviceStoreFailure EdsCalendarStore::refusalToWrite(const std::string& identifier) const {
    if (waits_ > 0) {
        return DeviceStoreError::Kind::serviceBusy;
    }
    return writableCalendar(identifier);
}

DeviceStoreFailure EdsCalendarStore::saveEvent(DeviceEvent& event, DeviceSpan span, bool commit) {
    if (DeviceStoreFailure failure = refusalToWrite(event.calendarIdentifier)) {
        return failure;
    }
    std::vector<Operation> operations;
    std::map<std::string, std::optional<std::string>> texts;
    DeviceStoreFailure failure = event.calendarItemIdentifier.empty()
                                     ? saveNewEvent(event, operations, texts)
                                     : saveExistingEvent(event, span, operations, texts);
    if (failure) {
        return failure;
    }
    return queue(std::move(operations), std::move(texts), commit);
}

DeviceStoreFailure EdsCalendarStore::saveEventFrom(DeviceEvent& event,
                                                   const std::string& formerText, DeviceSpan span,
                                                   bool commit) {
    if (DeviceStoreFailure failure = refusalToWrite(event.calendarIdentifier)) {
        return failure;
    }
    std::vector<Operation> operations;
    std::map<std::string, std::optional<std::string>> texts;
    event.calendarItemIdentifier.clear();
    const std::optional<Instant> formerOccurrence = std::exchange(event.occurrenceDate, {});
    if (DeviceStoreFailure failure = saveNewEvent(
            event, operations, texts,
            FormerEvent{&formerText, formerOccurrence, span == DeviceSpan::futureEvents})) {
        return failure;
    }
    return queue(std::move(operations), std::move(texts), commit);
}

std::optional<std::string> EdsCalendarStore::eventText(const std::string& itemIdentifier) const {
    const std::optional<ItemPlace> found = place(itemIdentifier);
    if (!found) {
        return std::nullopt;
    }
    DeviceStoreFailure failure;
    return currentText(*found, failure);
}

DeviceStoreFailure EdsCalendarStore::saveNewEvent(
    DeviceEvent& event, std::vector<Operation>& operations,
    std::map<std::string, std::optional<std::string>>& texts, const FormerEvent& former) {
    const Calendar local = currentCalendar();
    const Instant at = QDateTime::currentMSecsSinceEpoch();
    const CalendarItem item = newEventItem(event, former, local, at);
    EventCalendar file = emptyServiceFile();
    file.upsert(item, at);
    const std::string text = file.encoded();
    appendDifference(event.calendarIdentifier, item.uid(), UIDComponents(), componentsOfText(text),
                     operations);
    event.calendarItemIdentifier = event.calendarIdentifier + "/" + item.uid();
    texts[event.calendarItemIdentifier] = text;
    event.calendarItemExternalIdentifier = item.uid();
    event.hasRecurrenceRules = item.isRecurring();
    if (event.hasRecurrenceRules) {
        event.occurrenceDate = event.startDate;
        event.seriesStartDate = event.startDate;
    }
    return std::nullopt;
}

std::optional<EdsCalendarStore::EventForWriting> EdsCalendarStore::readForWriting(
    const ItemPlace& found, DeviceStoreFailure& failure) const {
    std::optional<std::string> original = currentText(found, failure);
    if (!original) {
        return std::nullopt;
    }
    EventCalendarLoad load = EventCalendar::read(*original, "device");
    if (!load.calendar() || !load.calendar()->item(found.uid)) {
        failure = DeviceStoreError::Kind::eventUnreadable;
        return std::nullopt;
    }
    return EventForWriting{std::move(*original), std::move(*load.calendar())};
}

DeviceStoreFailure EdsCalendarStore::saveExistingEvent(
    DeviceEvent& event, DeviceSpan span, std::vector<Operation>& operations,
    std::map<std::string, std::optional<std::string>>& texts) {
    const std::optional<ItemPlace> found = place(event.calendarItemIdentifier);
    if (!found) {
        return DeviceStoreError::Kind::eventGone;
    }
    if (found->calendarIdentifier != event.calendarIdentifier) {
        return DeviceStoreError::Kind::movedToOtherCalendar;
    }
    DeviceStoreFailure failure;
    std::optional<EventForWriting> read = readForWriting(*found, failure);
    if (!read) {
        return failure;
    }
    EventCalendar& events = read->events;
    const std::string& uid = found->uid;
    const CalendarItem* master = events.item(uid);
    const Calendar local = currentCalendar();
    const Instant at = QDateTime::currentMSecsSinceEpoch();
    const bool isSeries = master->isRecurring() && event.occurrenceDate;
    const DayKey day = isSeries ? recurrenceDayOf(*master, *event.occurrenceDate, local) : DayKey();
    const UIDComponents before = componentsOfText(read->original);

    if (isSeries && span == DeviceSpan::thisEvent) {
        CalendarItem single = *master;
        applyEventFields(event, local, single);
        events.updateOccurrence(uid, day, single, at);
        event.isDetached = true;
    } else if (isSeries && master->when().firstDay() < day) {
        const std::string newUID =
            events.splitSeries(uid, day, editedSeries(event, *master, local), at);
        EventCalendar later = emptyServiceFile();
        later.upsert(*events.item(newUID), at);
        events.remove(newUID);
        const std::string laterText = later.encoded();
        appendDifference(found->calendarIdentifier, newUID, UIDComponents(),
                         componentsOfText(laterText), operations);
        // The shortened series is written whole: the service's own "this and future" removal
        // is not kept by its file backend across a restart.
        appendDifference(found->calendarIdentifier, uid, before, componentsOfText(events.encoded()),
                         operations);
        event.calendarItemIdentifier = found->calendarIdentifier + "/" + newUID;
        event.calendarItemExternalIdentifier = newUID;
        texts[event.calendarItemIdentifier] = laterText;
        texts[found->calendarIdentifier + "/" + uid] = events.encoded();
        return std::nullopt;
    } else if (isSeries && master->when().firstDay() == day) {
        events.upsert(SeriesSplit::editedFrom(*master, day, editedSeries(event, *master, local)),
                      at);
    } else {
        CalendarItem edited = *master;
        applyEventFields(event, local, edited);
        applyEventRules(event, local, edited);
        events.upsert(std::move(edited), at);
    }
    const std::string text = events.encoded();
    appendDifference(found->calendarIdentifier, uid, before, componentsOfText(text), operations);
    texts[found->calendarIdentifier + "/" + uid] = text;
    return std::nullopt;
}

DeviceStoreFailure EdsCalendarStore::removeEvent(const DeviceEvent& event, DeviceSpan span,
                                                 bool commit) {
    if (waits_ > 0) {
        return DeviceStoreError::Kind::serviceBusy;
    }
    const std::optional<ItemPlace> found = place(event.calendarItemIdentifier);
    if (!found) {
        return DeviceStoreError::Kind::eventGone;
    }
    if (DeviceStoreFailure failure = writableCalendar(found->calendarIdentifier)) {
        return failure;
    }
    DeviceStoreFailure failure;
    std::optional<EventForWriting> read = readForWriting(*found, failure);
    if (!read) {
        return failure;
    }
    EventCalendar& events = read->events;
    const std::string& uid = found->uid;
    const CalendarItem* master = events.item(uid);
    const Calendar local = currentCalendar();
    const Instant at = QDateTime::currentMSecsSinceEpoch();
    Operation removal;
    removal.kind = Operation::Kind::remove;
    removal.reach = Operation::Reach::all;
    removal.calendarIdentifier = found->calendarIdentifier;
    removal.uid = uid;
    if (master->isRecurring() && event.occurrenceDate) {
        const DayKey day = recurrenceDayOf(*master, *event.occurrenceDate, local);
        if (span == DeviceSpan::thisEvent) {
            return removeOccurrence(*found, std::move(*read), day, at, commit);
        } else if (master->when().firstDay() >= day) {
            events.remove(uid);
        } else {
            // Written as the shortened series: the service's own "this and future" removal
            // is not kept by its file backend across a restart.
            events.endSeries(uid, day, at);
            const std::string text = events.encoded();
            std::vector<Operation> operations;
            appendDifference(found->calendarIdentifier, uid, componentsOfText(read->original),
                             componentsOfText(text), operations);
            return queue(std::move(operations),
                         {{found->calendarIdentifier + "/" + uid, std::optional(text)}}, commit);
        }
    } else {
        events.remove(uid);
    }
    std::map<std::string, std::optional<std::string>> texts;
    const std::string key = found->calendarIdentifier + "/" + uid;
    texts[key] = events.items().empty() ? std::nullopt : std::optional(events.encoded());
    return queue({std::move(removal)}, std::move(texts), commit);
}

// The series is written with the day excluded in its own zone, as the application's calendars
// write it: left to the service, the exclusion would be a time without a zone.
DeviceStoreFailure EdsCalendarStore::removeOccurrence(const ItemPlace& found, EventForWriting read,
                                                      const DayKey& day, Instant at, bool commit) {
    const UIDComponents before = componentsOfText(read.original);
    read.events.removeOccurrence(found.uid, day, at);
    const std::string text = read.events.encoded();
    std::vector<Operation> operations;
    appendDifference(found.calendarIdentifier, found.uid, before, componentsOfText(text),
                     operations);
    std::map<std::string, std::optional<std::string>> texts;
    texts[found.calendarIdentifier + "/" + found.uid] = text;
    return queue(std::move(operations), std::move(texts), commit);
}

DeviceStoreFailure EdsCalendarStore::queue(std::vector<Operation> operations,
                                           std::map<std::string, std::optional<std::string>> texts,
                                           bool commitNow) {
    for (Operation& operation : operations) {
        waiting_.push_back(std::move(operation));
    }
    for (auto& [key, text] : texts) {
        waitingTexts_.insert_or_assign(key, std::move(text));
    }
    return commitNow ? commit() : std::nullopt;
}

DeviceStoreFailure EdsCalendarStore::commit() {
    if (waits_ > 0) {
        return DeviceStoreError::Kind::serviceBusy;
    }
    std::vector<Operation> operations = std::move(waiting_);
    waiting_.clear();
    waitingTexts_.clear();
    if (operations.empty()) {
        return std::nullopt;
    }
    if (!available_) {
        return noAnswer();
    }
    using Touched = std::set<std::pair<std::string, std::string>>;
    struct Written {
        bool failed = false;
        Touched touched;
    };
    const std::optional<Written> written = ask<Written>(
        [operations](Connections& connections) {
            Written written;
            written.failed = !writeAll(connections, operations, written.touched);
            return written;
        },
        kCallWait);
    if (!written) {
        // The writes went to the factory and may still be made once it answers.
        return DeviceStoreError::Kind::serviceSilentWhileSaving;
    }
    for (const auto& [calendar, uid] : written->touched) {
        markStale(calendar, uid);
    }
    return written->failed ? DeviceStoreFailure(DeviceStoreError::Kind::notSaved) : std::nullopt;
}

bool EdsCalendarStore::writeAll(Connections& connections, const std::vector<Operation>& operations,
                                std::set<std::pair<std::string, std::string>>& touched) {
    GCancellable* cancellable = connections.cancellable.get();
    // What each touched UID held before, to put back should a later write fail.
    std::map<std::pair<std::string, std::string>, std::optional<std::vector<std::string>>> before;
    for (const Operation& operation : operations) {
        const auto key = std::make_pair(operation.calendarIdentifier, operation.uid);
        if (before.contains(key)) {
            continue;
        }
        ECalClient* client = connections.openClient(operation.calendarIdentifier);
        std::vector<std::string> texts;
        QString message;
        const Lookup found =
            client ? readUID(client, cancellable, operation.uid, texts, message) : Lookup::failed;
        if (found == Lookup::failed) {
            return false;
        }
        before[key] = found == Lookup::found ? std::optional(std::move(texts)) : std::nullopt;
        touched.insert(key);
    }
    std::size_t applied = 0;
    bool failed = false;
    for (; applied < operations.size(); ++applied) {
        const Operation& operation = operations[applied];
        ECalClient* client = connections.openClient(operation.calendarIdentifier);
        if (!client || !apply(client, cancellable, operation)) {
            failed = true;
            break;
        }
    }
    if (failed) {
        std::set<std::pair<std::string, std::string>> restored;
        for (std::size_t index = applied + 1; index-- > 0;) {
            const Operation& operation = operations[index];
            const auto key = std::make_pair(operation.calendarIdentifier, operation.uid);
            if (!restored.insert(key).second) {
                continue;
            }
            if (ECalClient* client = connections.openClient(operation.calendarIdentifier)) {
                restore(client, cancellable, operation.uid, before[key]);
            }
        }
    }
    return !failed;
}

std::unique_ptr<DeviceEventWriter> EdsCalendarStore::newEventWriter(
    const std::string& calendarIdentifier, DeviceStoreFailure& failure) {
    failure = refusalToWrite(calendarIdentifier);
    if (failure) {
        return nullptr;
    }
    EdsEventWriter::ClientOpener open = [connections = connections_, calendarIdentifier] {
        return connections->openClient(calendarIdentifier);
    };
    auto writing = std::make_shared<const bool>(true);
    importsWriting_[calendarIdentifier] = writing;
    return std::make_unique<EdsEventWriter>(thread_, std::move(open), calendarIdentifier,
                                            currentCalendar(), EdsEventWriter::Timing(),
                                            std::move(writing));
}

bool EdsCalendarStore::isImportWriting(const std::string& calendarIdentifier) const {
    const auto found = importsWriting_.find(calendarIdentifier);
    return found != importsWriting_.end() && !found->second.expired();
}

void EdsCalendarStore::rollback() {
    waiting_.clear();
    waitingTexts_.clear();
}

}  // namespace daybrook
