import QtQuick
import Daybrook.Controls

// Scales a value by a trackpad pinch within [minimum, maximum], always from the value the
// pinch began with. Put it in the view that pinches; it moves nothing itself, it reports
// `scaled` with the new value for the view to store.
PinchHandler {
    id: pinch
    property real value
    property real minimum
    property real maximum
    signal scaled(real value)

    target: null
    grabPermissions: PointerHandler.CanTakeOverFromAnything

    property PinchScaler scaler: PinchScaler {
        minimum: pinch.minimum
        maximum: pinch.maximum
        onValueScaled: value => pinch.scaled(value)
    }

    onActiveScaleChanged: if (active) scaler.change(pinch.value, activeScale)
    onActiveChanged: if (!active) scaler.end()
}
