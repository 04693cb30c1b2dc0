import QtQuick

// Whether the pointer has moved since it came over the item. A control that appears under a
// resting pointer (a button taking the place of the one just clicked) counts as hovered at
// once; its tip waits until the pointer moves, as it would for a pointer brought to it.
HoverHandler {
    id: handler

    property bool moved: false
    property real entryX: 0
    property real entryY: 0

    onHoveredChanged: {
        handler.moved = false
        handler.entryX = handler.point.position.x
        handler.entryY = handler.point.position.y
    }
    onPointChanged: {
        if (handler.hovered && (handler.point.position.x !== handler.entryX
                                || handler.point.position.y !== handler.entryY))
            handler.moved = true
    }
}
