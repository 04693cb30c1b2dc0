/*
 * Runs the desktop's calendar service on a private session bus inside a temporary folder, and
 * gives tests a direct way to fill, read, change and disturb it. The constructor sets this
 * process's environment, starts the bus and then connects to the source registry; the order
 * matters, because each step uses what the one before it set up. Methods that touch events open a
 * client of their own through openClient, make blocking calls and release it again, so no client
 * outlives a call. What must later be undone is kept in members: the calendars made, the factory
 * processes signalled and the registry process stopped. The destructor undoes these before it ends
 * the services and the bus.
 */
#include "EdsTestService.h"

#include <signal.h>
#include <sys/prctl.h>

#include <utility>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>

namespace daybrook::testing {

namespace {
// A calendar opens at once, offline if its account cannot connect now, rather than waiting
// for its server.
constexpr guint32 kNoWaitForConnection = guint32(-1);

// Absolute paths, as these programs are started by the bus and are not looked up in PATH. The bus
// program is checked apart from them by busProgram, since it may be in either of two places.
const QStringList kPrograms{QStringLiteral("/usr/libexec/evolution-source-registry"),
                            QStringLiteral("/usr/libexec/evolution-calendar-factory")};

// The first path that can be executed wins; an empty string means that neither can, which
// missingPrograms reports.
QString busProgram() {
    for (const QString& path :
         {QStringLiteral("/usr/bin/dbus-daemon"), QStringLiteral("/bin/dbus-daemon")}) {
        if (QFileInfo(path).isExecutable()) {
            return path;
        }
    }
    return {};
}

// The constructor puts the folder for the bus's socket in place of %1. The servicedir lets the bus
// start the installed services when a client first asks for their names, so nothing here launches
// the registry or the factory itself.
const char* const kBusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <servicedir>/usr/share/dbus-1/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Takes the error over and frees it, so a caller must not touch it afterwards. Null is accepted,
// which lets callers pass the error on without first asking whether the call failed.
void logError(GError* error) {
    if (error) {
        qWarning("calendar service: %s", error->message);
        g_error_free(error);
    }
}

// The calendar factory learns of a calendar made a moment ago on its own: until it has,
// opening the calendar fails with "no such source", so that is tried again for a while.
ECalClient* openClient(ESourceRegistry* registry, const std::string& identifier) {
    ESource* source = e_source_registry_ref_source(registry, identifier.c_str());
    if (!source) {
        return nullptr;
    }
    EClient* client = nullptr;
    QElapsedTimer waited;
    waited.start();
    // Ends with a client, with an error other than the unknown source, or once ten seconds have
    // passed. The time is checked after a try, so at least one is made, and the last one may end
    // later than the limit.
    for (;;) {
        GError* error = nullptr;
        client = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS,
                                           kNoWaitForConnection, nullptr, &error);
        // Told by the message's text. If the wording differed, the first failure would end the
        // loop and a calendar just made could not be opened.
        const bool unknownYet = error && QByteArray(error->message).contains("No such source");
        if (client || !unknownYet || waited.elapsed() > 10000) {
            logError(error);
            break;
        }
        // An expected failure is dropped without a warning. The next turn starts with a null error
        // again, as GLib calls require.
        g_error_free(error);
        QThread::msleep(20);
    }
    g_object_unref(source);
    return client ? E_CAL_CLIENT(client) : nullptr;
}

// The calendar's own copies of the zones the text defines, as a program writing an event
// with a zone of its own gives them.
void addZoneDefinitions(ECalClient* client, ICalComponent* root) {
    for (ICalComponent* definition =
             root ? i_cal_component_get_first_component(root, I_CAL_VTIMEZONE_COMPONENT) : nullptr;
         definition;
         definition = i_cal_component_get_next_component(root, I_CAL_VTIMEZONE_COMPONENT)) {
        // The zone takes its component for its own: it gets a copy that no root holds.
        ICalComponent* copy = i_cal_component_clone(definition);
        // An addition that fails is only logged: the events that follow are still tried, and
        // putEvent's result tells of them alone.
        ICalTimezone* zone = i_cal_timezone_new();
        if (i_cal_timezone_set_component(zone, copy)) {
            GError* error = nullptr;
            e_cal_client_add_timezone_sync(client, zone, nullptr, &error);
            logError(error);
        }
        g_object_unref(zone);
        g_object_unref(copy);
        // Each definition comes with a reference of its own, released here before the loop moves
        // on. The search for the next one runs on the root, not on this object, so the release
        // does not disturb it.
        g_object_unref(definition);
    }
}

}  // namespace

// Owns the one reference to the source registry. The pointer stays null when the constructor gives
// up early or the connection fails.
struct EdsTestService::Registry {
    ESourceRegistry* registry = nullptr;
    ~Registry() {
        if (registry) {
            g_object_unref(registry);
        }
    }
};

// Nothing is returned when all programs are there; otherwise a sentence fit to be a test's skip
// reason. With only the bus program absent, the part in brackets reads "(missing dbus-daemon)".
std::optional<QString> EdsTestService::missingPrograms() {
    QStringList missing;
    for (const QString& program : kPrograms) {
        if (!QFileInfo(program).isExecutable()) {
            missing << program;
        }
    }
    if (busProgram().isEmpty()) {
        missing << QStringLiteral("dbus-daemon");
    }
    if (missing.isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral(
               "the calendar service is not installed (missing %1); "
               "scripts/setup installs it")
        .arg(missing.join(QStringLiteral(", ")));
}

// Does not throw when a step fails: it returns early, with the address empty and the registry
// pointer null. The Registry holder is made before anything can fail, so registry_ can be
// dereferenced in either case.
EdsTestService::EdsTestService() : registry_(std::make_unique<Registry>()) {
    if (missingPrograms() || !home_.isValid()) {
        return;
    }
    const QString root = home_.path();
    for (const char* folder : {"config", "data", "cache", "runtime", "bus"}) {
        QDir(root).mkpath(QString::fromLatin1(folder));
    }
    // A runtime directory must be open to its owner alone; programs that use XDG_RUNTIME_DIR may
    // refuse one with wider rights.
    QFile::setPermissions(root + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile config(root + "/bus.conf");
    if (!config.open(QIODevice::WriteOnly)) {
        return;
    }
    config.write(QString::fromLatin1(kBusConfig).arg(root + "/bus").toUtf8());
    config.close();

    // The services the bus starts take its environment: the temporary folders, and settings
    // kept in memory rather than in the user's settings database.
    const QList<std::pair<const char*, QString>> environment{
        {"HOME", root},
        {"XDG_CONFIG_HOME", root + "/config"},
        {"XDG_DATA_HOME", root + "/data"},
        {"XDG_CACHE_HOME", root + "/cache"},
        {"XDG_RUNTIME_DIR", root + "/runtime"},
        {"GSETTINGS_BACKEND", QStringLiteral("memory")},
        {"GIO_USE_VFS", QStringLiteral("local")},
    };
    // Set in this process too, not just for the bus, because the calendar libraries loaded here
    // read the same variables. They stay set after the service is gone.
    for (const auto& [name, value] : environment) {
        qputenv(name, value.toUtf8());
    }
    // Copies the environment as it is now, so this must come after the loop above, or the bus and
    // its services would work in the user's own folders.
    bus_.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    bus_.setProgram(busProgram());
    // Without a fork the bus remains the process that QProcess started, so terminate() reaches it.
    // Its address goes to standard output, where it is read below.
    bus_.setArguments({QStringLiteral("--config-file=") + config.fileName(),
                       QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // Keeps the bus's warnings on standard error out of the first line of output, which has to be
    // the address.
    bus_.setProcessChannelMode(QProcess::SeparateChannels);
    // A test that dies takes its bus along, and the services end with their bus.
    bus_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    bus_.start();
    // Being started is not enough: the address is printed only once the bus listens, so the wait
    // for output is also the wait for a usable bus.
    if (!bus_.waitForStarted(5000) || !bus_.waitForReadyRead(5000)) {
        qWarning("the private session bus did not start");
        return;
    }
    address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    // Has to precede the first use of the session bus in this process: GLib shares one session
    // connection and looks the address up when it makes it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());

    GError* error = nullptr;
    registry_->registry = e_source_registry_new_sync(nullptr, &error);
    logError(error);
    if (!registry_->registry) {
        address_.clear();
    }
}

// Stopped processes go on first: removeCalendars makes blocking calls to the registry, and a
// stopped process would not act on the SIGTERM sent further down. The services are ended while the
// bus still runs, as only the bus can tell their process numbers.
EdsTestService::~EdsTestService() {
    continueCalendarFactory();
    continueRegistry();
    removeCalendars();
    registry_.reset();
    if (address_.isEmpty()) {
        return;
    }
    // The services the bus started outlive it unless ended first.
    for (const char* name :
         {"org.gnome.evolution.dataserver.Calendar8", "org.gnome.evolution.dataserver.Sources5"}) {
        // A service that was never started, or has already ended, owns no name; processOf then
        // gives -1 and it is passed over.
        if (const qint64 process = processOf(name); process > 0) {
            ::kill(static_cast<pid_t>(process), SIGTERM);
        }
    }
    bus_.terminate();
    bus_.waitForFinished(3000);
}

// Without an account the calendar goes under the built-in local group. With one, a group source is
// made first and becomes the parent, and both are created in a single call. Returns the calendar's
// identifier, or an empty string if the registry is absent or refuses the sources.
std::string EdsTestService::addCalendar(const QString& title, const std::optional<QString>& account,
                                        const QString& color, const QString& backend) {
    if (!registry_->registry) {
        return {};
    }
    GList* sources = nullptr;
    std::string parent = "local-stub";
    if (account) {
        ESource* group = e_source_new(nullptr, nullptr, nullptr);
        e_source_set_display_name(group, account->toUtf8().constData());
        // The identifier exists as soon as the source object does, so the calendar can name its
        // parent before the registry knows either of them.
        parent = e_source_get_uid(group);
        sources = g_list_append(sources, group);
    }
    ESource* source = e_source_new(nullptr, nullptr, nullptr);
    e_source_set_display_name(source, title.toUtf8().constData());
    e_source_set_parent(source, parent.c_str());
    auto* extension = e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR);
    e_source_backend_set_backend_name(E_SOURCE_BACKEND(extension), backend.toUtf8().constData());
    if (!color.isEmpty()) {
        e_source_selectable_set_color(E_SOURCE_SELECTABLE(extension), color.toUtf8().constData());
    }
    const std::string identifier = e_source_get_uid(source);
    sources = g_list_append(sources, source);
    GError* error = nullptr;
    const bool made =
        e_source_registry_create_sources_sync(registry_->registry, sources, nullptr, &error);
    logError(error);
    // Noted even when the creation failed, as some of the sources may have been made;
    // removeCalendars skips identifiers the registry does not know. The account is noted before
    // its calendar.
    for (GList* link = sources; link; link = link->next) {
        made_.push_back(e_source_get_uid(E_SOURCE(link->data)));
    }
    g_list_free_full(sources, g_object_unref);
    if (!made) {
        return {};
    }
    // Opening the calendar once waits until the factory knows it, so the test's own store does not
    // meet the "no such source" phase. If that fails, it is logged and the identifier is still
    // returned.
    if (backend == QLatin1String("local")) {
        if (ECalClient* client = openClient(registry_->registry, identifier)) {
            g_object_unref(client);
        }
    }
    return identifier;
}

// Deleting a calendar frees the registry's object for it, and the calendar factory still
// writes to that object as the calendar's last client closes ("disconnected"): a write that
// meets the deletion is handled on the freed object and crashes the registry, taking every
// calendar of the bus with it. A calendar switched off leaves every program's listing as a
// deleted one does, and its object stays; the temporary folders go with the service.
void EdsTestService::removeCalendars() {
    if (registry_->registry) {
        // Backwards, so a calendar is switched off before the account it belongs to.
        for (auto made = made_.rbegin(); made != made_.rend(); ++made) {
            ESource* source = e_source_registry_ref_source(registry_->registry, made->c_str());
            if (!source) {
                continue;
            }
            e_source_set_enabled(source, FALSE);
            GError* error = nullptr;
            e_source_write_sync(source, nullptr, &error);
            logError(error);
            g_object_unref(source);
        }
    }
    // Makes a second call harmless: a test's cleanup and the destructor both call this.
    made_.clear();
}

// Takes one event as its components without the calendar wrapper: zone definitions if it has any,
// then the event, then changed occurrences of a series. The first event is created and each later
// one is written as a change to a single occurrence of it, so the series itself must come first
// and all must share its UID.
bool EdsTestService::putEvent(const std::string& calendar, const QByteArray& components) {
    ECalClient* client = openClient(registry_->registry, calendar);
    if (!client) {
        return false;
    }
    const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" +
                            components + "END:VCALENDAR\r\n";
    ICalComponent* root = i_cal_component_new_from_string(text.constData());
    bool stored = root != nullptr;
    // The zones go in before the events, whose times refer to them by TZID.
    addZoneDefinitions(client, root);
    bool first = true;
    for (ICalComponent* event =
             root ? i_cal_component_get_first_component(root, I_CAL_VEVENT_COMPONENT) : nullptr;
         event; event = i_cal_component_get_next_component(root, I_CAL_VEVENT_COMPONENT)) {
        GError* error = nullptr;
        if (first) {
            gchar* uid = nullptr;
            // Once a step has failed, the && keeps the remaining events from being sent, and the
            // result stays false.
            stored = stored && e_cal_client_create_object_sync(
                                   client, event, E_CAL_OPERATION_FLAG_NONE, &uid, nullptr, &error);
            g_free(uid);
        } else {
            stored = stored &&
                     e_cal_client_modify_object_sync(client, event, E_CAL_OBJ_MOD_THIS,
                                                     E_CAL_OPERATION_FLAG_NONE, nullptr, &error);
        }
        logError(error);
        first = false;
        g_object_unref(event);
    }
    if (root) {
        g_object_unref(root);
    }
    g_object_unref(client);
    return stored;
}

// The component is a single bare event whose UID is already in the calendar. The change applies to
// the whole series, where putEvent's later components touch one occurrence each.
bool EdsTestService::changeEvent(const std::string& calendar, const QByteArray& component) {
    ECalClient* client = openClient(registry_->registry, calendar);
    if (!client) {
        return false;
    }
    ICalComponent* event = i_cal_component_new_from_string(component.constData());
    GError* error = nullptr;
    const bool changed =
        event && e_cal_client_modify_object_sync(client, event, E_CAL_OBJ_MOD_ALL,
                                                 E_CAL_OPERATION_FLAG_NONE, nullptr, &error);
    logError(error);
    if (event) {
        g_object_unref(event);
    }
    g_object_unref(client);
    return changed;
}

// Sends all events in one call, which spares a round trip for each. Texts that do not parse are
// left out without changing the result.
bool EdsTestService::putEvents(const std::string& calendar, const std::vector<QByteArray>& events) {
    ECalClient* client = openClient(registry_->registry, calendar);
    if (!client) {
        return false;
    }
    GSList* components = nullptr;
    for (const QByteArray& event : events) {
        if (ICalComponent* component = i_cal_component_new_from_string(event.constData())) {
            components = g_slist_prepend(components, component);
        }
    }
    // Prepending and then reversing once keeps the given order without walking the list for each
    // addition.
    components = g_slist_reverse(components);
    GSList* uids = nullptr;
    GError* error = nullptr;
    const bool stored = e_cal_client_create_objects_sync(
        client, components, E_CAL_OPERATION_FLAG_NONE, &uids, nullptr, &error);
    logError(error);
    g_slist_free_full(uids, g_free);
    g_slist_free_full(components, g_object_unref);
    g_object_unref(client);
    return stored;
}

// The event's start in seconds since 1970, worked out with the zone definition the service itself
// holds. For example, 09:00 on 1 January 1970 in a zone two hours ahead of UTC gives 7 * 3600 =
// 25200. Nothing is returned when the start has no TZID, as with UTC times and whole days, or when
// the service does not know the zone.
std::optional<qint64> EdsTestService::serviceStartOf(const std::string& calendar,
                                                     const std::string& uid) {
    ECalClient* client = openClient(registry_->registry, calendar);
    if (!client) {
        return std::nullopt;
    }
    std::optional<qint64> start;
    ICalComponent* event = nullptr;
    GError* error = nullptr;
    if (e_cal_client_get_object_sync(client, uid.c_str(), nullptr, &event, nullptr, &error)) {
        ICalProperty* property = i_cal_component_get_first_property(event, I_CAL_DTSTART_PROPERTY);
        ICalParameter* tzid =
            property ? i_cal_property_get_first_parameter(property, I_CAL_TZID_PARAMETER) : nullptr;
        ICalTimezone* zone = nullptr;
        // The error can be used again because it is still null after the successful call above.
        // The zone belongs to the client, so it is not released here and is used only while the
        // client is held.
        if (tzid && e_cal_client_get_timezone_sync(client, i_cal_parameter_get_tzid(tzid), &zone,
                                                   nullptr, &error)) {
            ICalTime* time = i_cal_component_get_dtstart(event);
            start = i_cal_time_as_timet_with_zone(time, zone);
            g_object_unref(time);
        }
        if (tzid) {
            g_object_unref(tzid);
        }
        if (property) {
            g_object_unref(property);
        }
        g_object_unref(event);
    }
    logError(error);
    g_object_unref(client);
    return start;
}

// One UID can stand for several components, a series and its changed occurrences; their texts are
// joined without a calendar wrapper. Empty when the calendar cannot be opened or the event cannot
// be read.
QByteArray EdsTestService::storedText(const std::string& calendar, const std::string& uid) {
    ECalClient* client = openClient(registry_->registry, calendar);
    if (!client) {
        return {};
    }
    QByteArray text;
    GSList* components = nullptr;
    GError* error = nullptr;
    if (e_cal_client_get_objects_for_uid_sync(client, uid.c_str(), &components, nullptr, &error)) {
        for (GSList* link = components; link; link = link->next) {
            gchar* written = i_cal_component_as_ical_string(
                e_cal_component_get_icalcomponent(static_cast<ECalComponent*>(link->data)));
            text += written;
            g_free(written);
        }
        g_slist_free_full(components, g_object_unref);
    }
    logError(error);
    g_object_unref(client);
    return text;
}

// Tells an empty calendar from one that cannot be read: the first gives a wrapper with no events,
// the second nothing. Zone definitions are not included, so a TZID in the text may have no
// definition beside it.
std::optional<std::string> EdsTestService::calendarText(const std::string& calendar) {
    ECalClient* client = openClient(registry_->registry, calendar);
    if (!client) {
        return std::nullopt;
    }
    GSList* components = nullptr;
    GError* error = nullptr;
    // The query "#t" is true for every object, so it selects the whole calendar.
    const bool read = e_cal_client_get_object_list_sync(client, "#t", &components, nullptr, &error);
    logError(error);
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n";
    for (GSList* link = components; link; link = link->next) {
        gchar* component = i_cal_component_as_ical_string(static_cast<ICalComponent*>(link->data));
        text += component;
        g_free(component);
    }
    g_slist_free_full(components, g_object_unref);
    g_object_unref(client);
    if (!read) {
        return std::nullopt;
    }
    return text + "END:VCALENDAR\r\n";
}

// No single occurrence is named, so a series goes together with its changed occurrences.
bool EdsTestService::removeEvent(const std::string& calendar, const std::string& uid) {
    ECalClient* client = openClient(registry_->registry, calendar);
    if (!client) {
        return false;
    }
    GError* error = nullptr;
    const bool removed =
        e_cal_client_remove_object_sync(client, uid.c_str(), nullptr, E_CAL_OBJ_MOD_ALL,
                                        E_CAL_OPERATION_FLAG_NONE, nullptr, &error);
    logError(error);
    g_object_unref(client);
    return removed;
}

// Asks the bus itself, not the service, so it also works while that process is stopped, and asking
// does not start a service that is not running. Gives -1 when there is no bus, no owner of the
// name, or no answer within two seconds.
qint64 EdsTestService::processOf(const char* busName) const {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) {
        return -1;
    }
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetConnectionUnixProcessID", g_variant_new("(s)", busName), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    g_object_unref(bus);
    if (!reply) {
        return -1;
    }
    guint32 process = 0;
    g_variant_get(reply, "(u)", &process);
    g_variant_unref(reply);
    return process;
}

namespace {

// The process and every process it started, found through /proc.
std::vector<qint64> processTree(qint64 root) {
    std::vector<qint64> tree{root};
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    // The list grows while it is walked, so children of children are found too: with 100 as root,
    // the first turn adds its child 120 and the second adds 130, started by 120. An index is used
    // because push_back may move the elements. Processes that start after the listing of /proc are
    // not seen.
    for (std::size_t next = 0; next < tree.size(); ++next) {
        for (const QString& entry : entries) {
            bool isNumber = false;
            const qint64 process = entry.toLongLong(&isNumber);
            if (!isNumber) {
                continue;
            }
            QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
            if (!stat.open(QIODevice::ReadOnly)) {
                // A process may have ended since the folder was listed.
                continue;
            }
            // "pid (name) state ppid …": the name may hold spaces, so read after its ")".
            const QByteArray line = stat.readAll();
            // Skips the bracket and the space after it: "120 (a b) S 100 1" leaves "S 100 1", so
            // field 0 is the state and field 1 the parent, 100. Taking the last bracket copes with
            // names that contain one.
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields[1].toLongLong() == tree[next]) {
                tree.push_back(process);
            }
        }
    }
    return tree;
}

}  // namespace

// Signals the factory and all its descendants, since its backends are processes of their own that
// could go on working. The list is kept for continueCalendarFactory; when no factory is running,
// false is returned and an earlier list stays.
bool EdsTestService::signalCalendarFactory(int signal) {
    const qint64 factory = processOf("org.gnome.evolution.dataserver.Calendar8");
    if (factory <= 0) {
        return false;
    }
    stopped_ = processTree(factory);
    for (const qint64 process : stopped_) {
        ::kill(static_cast<pid_t>(process), signal);
    }
    return true;
}

// A process cannot catch or ignore SIGSTOP. The factory keeps its bus name and connection, so
// callers wait for an answer rather than get an error, as with a service that hangs.
bool EdsTestService::stopCalendarFactory() {
    return signalCalendarFactory(SIGSTOP);
}

bool EdsTestService::continueCalendarFactory() {
    // The very processes that were stopped, the factory's backends included.
    for (const qint64 process : stopped_) {
        ::kill(static_cast<pid_t>(process), SIGCONT);
    }
    // False when nothing was noted as stopped. Emptying the list keeps a repeated call, such as
    // the destructor's, from signalling process numbers that may since belong to others.
    const bool wasStopped = !stopped_.empty();
    stopped_.clear();
    return wasStopped;
}

// Changes this process's copy of the source, which others see only after the blocking write. True
// means that the registry accepted the write, not that other programs have noticed it yet.
bool EdsTestService::changeCalendar(const std::string& identifier, const QString& title,
                                    const QString& color) {
    ESource* source = e_source_registry_ref_source(registry_->registry, identifier.c_str());
    if (!source) {
        return false;
    }
    e_source_set_display_name(source, title.toUtf8().constData());
    auto* extension = e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR);
    e_source_selectable_set_color(E_SOURCE_SELECTABLE(extension), color.toUtf8().constData());
    GError* error = nullptr;
    const bool written = e_source_write_sync(source, nullptr, &error);
    logError(error);
    g_object_unref(source);
    return written;
}

bool EdsTestService::stopRegistry() {
    const qint64 registry = processOf("org.gnome.evolution.dataserver.Sources5");
    if (registry <= 0) {
        return false;
    }
    // Kept so that continueRegistry needs no bus lookup and signals exactly this process. Until it
    // goes on, blocking calls to the registry get no answer.
    stoppedRegistry_ = registry;
    return ::kill(static_cast<pid_t>(registry), SIGSTOP) == 0;
}

bool EdsTestService::continueRegistry() {
    // Taking the number and setting it to 0 in one step means a stop is undone once; a further
    // call finds 0 and returns false.
    const qint64 registry = std::exchange(stoppedRegistry_, 0);
    return registry > 0 && ::kill(static_cast<pid_t>(registry), SIGCONT) == 0;
}

// Ends the factory as a crash would: SIGKILL leaves it no chance to write or close anything. Only
// the main process is signalled, and the call does not wait for its end. The bus can start a new
// factory when a client next asks for the name.
bool EdsTestService::killCalendarFactory() {
    const qint64 process = processOf("org.gnome.evolution.dataserver.Calendar8");
    if (process <= 0) {
        return false;
    }
    return ::kill(static_cast<pid_t>(process), SIGKILL) == 0;
}

}  // namespace daybrook::testing
