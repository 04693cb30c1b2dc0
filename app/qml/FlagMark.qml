import QtQuick
import QtQuick.Shapes

// The orange flag of a flagged day, sized like a symbol of `size` points.
Shape {
    id: mark

    property real size: 12

    implicitWidth: size * 0.8
    implicitHeight: size
    Accessible.ignored: true

    ShapePath {
        strokeWidth: -1
        fillColor: "#ff9500"
        startX: 0; startY: 0
        PathLine { x: mark.size * 0.12; y: 0 }
        PathLine { x: mark.size * 0.12; y: mark.size }
        PathLine { x: 0; y: mark.size }
        PathLine { x: 0; y: 0 }
    }

    ShapePath {
        strokeWidth: -1
        fillColor: "#ff9500"
        startX: mark.size * 0.16; startY: mark.size * 0.04
        PathLine { x: mark.size * 0.8; y: mark.size * 0.04 }
        PathLine { x: mark.size * 0.62; y: mark.size * 0.3 }
        PathLine { x: mark.size * 0.8; y: mark.size * 0.56 }
        PathLine { x: mark.size * 0.16; y: mark.size * 0.56 }
    }
}
