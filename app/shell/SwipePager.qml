import QtQuick
import Daybrook.Controls
import Daybrook.Shell

// Holds the current page of a strip of pages along one axis. The caller gives the page as a
// component with a `pageIndex` property (0 the current page, −1 the previous, +1 the next) and
// a commit action for a page delta, which the pager never calls itself. With no turn in
// progress it shows page 0 over its whole area, unclipped.
Item {
    id: pager

    property int axis: Qt.Horizontal
    // A leading gutter that belongs to no page.
    property real inset: 0
    property var commit: function (delta) {}
    property Component page
    property bool reduceMotion: Theme.reduceMotion

    // The pager's extent along its axis; live and settle are the offsets of a turn in
    // progress and of one settling.
    readonly property real extent: axis === Qt.Horizontal ? width : height
    property real live: 0
    property real settle: 0

    readonly property real pageOffset: reduceMotion ? 0 : live + settle
    readonly property real pageSpan: Math.max(extent - inset, 1)
    readonly property bool horizontal: axis === Qt.Horizontal

    Item {
        id: mask
        readonly property real leading: pager.horizontal && pager.pageOffset !== 0 ? pager.inset : 0
        x: leading
        width: pager.width - leading
        height: pager.height
        clip: pager.pageOffset !== 0

        Loader {
            id: current
            objectName: "currentPage"
            x: (pager.horizontal ? pager.pageOffset : 0) - mask.leading
            y: pager.horizontal ? 0 : pager.pageOffset
            width: pager.width
            height: pager.height
            sourceComponent: pager.page
            onLoaded: if (item.hasOwnProperty("pageIndex")) item.pageIndex = 0
        }

        Loader {
            id: neighbour
            objectName: "neighbourPage"
            readonly property int index: pager.pageOffset < 0 ? 1 : -1
            readonly property real offset: pager.pageOffset + (index > 0 ? pager.pageSpan : -pager.pageSpan)
            active: pager.pageOffset !== 0
            enabled: false
            Accessible.ignored: true
            x: (pager.horizontal ? offset : 0) - mask.leading
            y: pager.horizontal ? 0 : offset
            width: pager.width
            height: pager.height
            sourceComponent: pager.page
            onLoaded: if (item.hasOwnProperty("pageIndex")) item.pageIndex = index
            onIndexChanged: if (item && item.hasOwnProperty("pageIndex")) item.pageIndex = index
        }
    }
}
