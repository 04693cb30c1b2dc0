/*
 * Turns failure values of the event service and of the device's store into translated text by
 * switching on their kind. An event failure leads either to a calendar file's sentence or, through
 * its device error, to the store's own wording, while a note wraps its reason in a longer
 * sentence. One helper supplies the short reasons that several sentences embed after a colon.
 * Nothing here keeps state, so the functions can be called in any order.
 */
#include "events/FailureText.h"

namespace daybrook {

QString FailureText::of(const EventFailure& failure) {
    switch (failure.kind) {
        case EventFailure::Kind::gone:
            return {};
        case EventFailure::Kind::calendarFile:
            // A failure that carries no file error is worded as writeFailed, which ends in the
            // general "couldn't be saved" sentence.
            return ofCalendarFile(failure.fileError.value_or(EventCalendarStoreError::writeFailed),
                                  QString::fromStdString(failure.fileName));
        case EventFailure::Kind::unreadableFile:
            return tr("This file can’t be read as a calendar.");
        case EventFailure::Kind::deviceStore:
            // A device failure without its error has nothing to word, so the text is empty;
            // otherwise the overload for store errors picks the sentence.
            return failure.deviceError ? of(*failure.deviceError) : QString();
    }
    return {};
}

QString FailureText::ofCalendarFile(EventCalendarStoreError error, const QString& fileName) {
    switch (error) {
        case EventCalendarStoreError::invalidFileName:
            return tr("“%1” is not a valid file name.").arg(fileName);
        case EventCalendarStoreError::folderNotCreated:
            return tr("The folder for “%1” couldn’t be created.").arg(fileName);
        // These two have no more exact cause to tell, so they leave the switch for the general
        // sentence at the end, which also catches a value outside the listed ones.
        case EventCalendarStoreError::writeUnknown:
        case EventCalendarStoreError::writeFailed:
            break;
        case EventCalendarStoreError::diskFull:
            return tr("The file “%1” couldn’t be saved: the disk is full.").arg(fileName);
        case EventCalendarStoreError::noPermission:
            return tr("The file “%1” couldn’t be saved: permission denied.").arg(fileName);
        case EventCalendarStoreError::readOnlyFolder:
            return tr("The file “%1” couldn’t be saved: the folder is read-only.").arg(fileName);
        case EventCalendarStoreError::changedIntoUnreadable:
            return tr("The file “%1” wasn’t saved: another program changed it into one this "
                      "program can’t read, and it was left as it is.")
                .arg(fileName);
        case EventCalendarStoreError::removeFailed:
            return tr("The file “%1” couldn’t be removed.").arg(fileName);
    }
    return tr("The file “%1” couldn’t be saved.").arg(fileName);
}

QString FailureText::of(const DeviceStoreError& error) {
    using Kind = DeviceStoreError::Kind;
    // There is no default, so a compiler that checks enum switches can point out a new kind that
    // has no sentence yet.
    switch (error.kind) {
        case Kind::noAccess:
            return tr("Calendar access has not been given.");
        case Kind::calendarGone:
            return tr("This calendar no longer exists.");
        case Kind::calendarReadOnly:
            return tr("This calendar is read-only.");
        case Kind::eventGone:
            return tr("This event no longer exists.");
        case Kind::eventUnreadable:
            return tr("This event can’t be read, so it was left as it is.");
        case Kind::eventFileUnreadable:
            return tr("This event’s file can’t be read, so it was left as it is.");
        case Kind::movedToOtherCalendar:
            return tr("An event can’t be moved to another calendar this way.");
        case Kind::notSaved:
            // The detail is optional: without one the shorter sentence is used, so that the text
            // doesn't end in a bare colon.
            return error.detail.isEmpty()
                       ? tr("The calendar couldn’t be saved.")
                       : tr("The calendar couldn’t be saved: %1").arg(error.detail);
        case Kind::serviceSilent:
            return tr("The calendar service doesn’t answer, so nothing was changed.");
        // Unlike the silence above, this one came during a save, so the text must not promise that
        // nothing was changed.
        case Kind::serviceSilentWhileSaving:
            return tr(
                "The calendar service doesn’t answer, so the change may not have been saved.");
        case Kind::noSessionBus:
            return tr("The calendar service can’t be reached: there is no session bus.");
        case Kind::serviceBusy:
            return tr(
                "The calendar service is still busy with another change, so nothing was "
                "changed.");
        // Both kinds share the opening and differ in the ending: a missing plugin gets a fixed
        // phrase, an unloadable one its detail text.
        case Kind::pluginMissing:
        case Kind::pluginUnloadable:
            return tr("The calendars of this desktop are unavailable: %1")
                .arg(unavailability(error));
        case Kind::calendarLeftService:
            return tr("The calendar no longer exists.");
        // The detail is the whole message here, shown as it came and without translation.
        case Kind::calendarRefused:
            return error.detail;
    }
    return {};
}

// Gives only the end of a sentence, so callers must put their own opening and colon before it. For
// noSessionBus, ofMissingEvent makes "This event can't be shown now: there is no session bus."
QString FailureText::unavailability(const DeviceStoreError& error) {
    switch (error.kind) {
        case DeviceStoreError::Kind::pluginMissing:
            return tr("its plugin is not installed");
        case DeviceStoreError::Kind::serviceSilent:
            return tr("the calendar service doesn’t answer.");
        case DeviceStoreError::Kind::noSessionBus:
            return tr("there is no session bus.");
        // Every other kind, pluginUnloadable among them, is told by its detail alone.
        default:
            return error.detail;
    }
}

// The kind picks the opening, "not available yet", "not available here" or "unavailable", and the
// shared helper then adds the cause for the same kind.
QString FailureText::ofUnavailableStore(const DeviceStoreError& reason) {
    switch (reason.kind) {
        // The store keeps asking, and shows the calendars once the service answers.
        case DeviceStoreError::Kind::serviceSilent:
            return tr("The calendars of this desktop are not available yet: %1")
                .arg(unavailability(reason));
        case DeviceStoreError::Kind::noSessionBus:
            return tr("The calendars of this desktop are not available here: %1")
                .arg(unavailability(reason));
        default:
            return tr("The calendars of this desktop are unavailable: %1")
                .arg(unavailability(reason));
    }
}

QString FailureText::ofMissingEvent(const std::optional<DeviceStoreError>& unreachable) {
    if (unreachable) {
        return tr("This event can’t be shown now: %1").arg(unavailability(*unreachable));
    }
    return tr("This event is no longer in the calendar.");
}

QString FailureText::of(const DeviceStoreNote& note) {
    switch (note.kind) {
        case DeviceStoreNote::Kind::storeUnavailable:
            return ofUnavailableStore(note.reason);
        // This embeds the full sentence for the reason, not the short ending, because a single
        // calendar can fail for reasons the helper has no phrase for. Both texts go into one arg
        // call, so a "%2" within a calendar's title is not taken for a placeholder.
        case DeviceStoreNote::Kind::calendarUnopenable:
            return tr("The calendar “%1” can’t be opened, so its events don’t show: %2")
                .arg(note.calendarTitle, of(note.reason));
        case DeviceStoreNote::Kind::eventsUnreadable:
            // tr fills %n from the count and picks the plural form by it; the title goes in
            // afterwards, so a "%n" in the title stays as it is.
            return tr("Some events of “%1” couldn’t be read (%n). They are left untouched.",
                      nullptr, note.count)
                .arg(note.calendarTitle);
    }
    return {};
}

}  // namespace daybrook
