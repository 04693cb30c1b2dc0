import QtQuick

// Empty until this view is built.
Item {
    objectName: "EventEditorPage"
}
