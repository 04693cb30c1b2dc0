import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Panel

// The base place, the clock with its 15-minute steps, the slider over the day and its hours.
Column {
    id: control

    required property ZoneSectionModel section

    spacing: 4

    Item {
        width: control.width
        height: Math.max(baseRow.implicitHeight, cluster.implicitHeight)

        Row {
            id: baseRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Text {
                id: baseLabel
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Base")
                font.pixelSize: Theme.calloutSize
                color: Theme.secondaryText
            }
            Text {
                objectName: "baseCity"
                anchors.verticalCenter: parent.verticalCenter
                visible: !control.section.hasPlacePicker
                text: control.section.baseCity
                textFormat: Text.PlainText
                font.pixelSize: Theme.calloutSize
                color: Theme.primaryText
            }
            ComboBox {
                id: basePicker
                objectName: "basePicker"
                anchors.verticalCenter: parent.verticalCenter
                visible: control.section.hasPlacePicker
                model: control.section.placeChoices
                textRole: "city"
                valueRole: "id"
                currentIndex: control.section.baseIndex
                font.pixelSize: Theme.calloutSize
                implicitContentWidthPolicy: ComboBox.WidestText
                // A long place name is cut rather than run under the clock beside it.
                width: Math.min(implicitWidth,
                                control.width - cluster.width - baseLabel.width - 2 * baseRow.spacing - 8)
                Accessible.name: qsTr("Base")
                contentItem: Text {
                    objectName: "basePickerText"
                    leftPadding: 6
                    rightPadding: 6
                    text: basePicker.displayText
                    textFormat: Text.PlainText
                    font: basePicker.font
                    color: basePicker.enabled ? Theme.primaryText : Theme.tertiaryText
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
                HoverTip {
                    shown: basePicker.hovered
                    text: qsTr("Read the slider and the selected day in this place's time")
                }
                onActivated: (index) => {
                    control.section.chooseBase(index)
                    currentIndex = Qt.binding(() => control.section.baseIndex)
                }
            }
        }

        Row {
            id: cluster
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            RoundButton {
                id: earlierButton
                objectName: "earlier"
                anchors.verticalCenter: parent.verticalCenter
                icon.source: "image://symbol/minus"
                icon.width: 12
                icon.height: 12
                display: AbstractButton.IconOnly
                text: qsTr("15 minutes earlier")
                Accessible.name: text
                HoverTip {
                    shown: earlierButton.hovered
                    text: earlierButton.text
                }
                enabled: control.section.canStepEarlier
                onClicked: AppModel.places.shiftZoneClock(-15)
            }
            Text {
                objectName: "clock"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(58, implicitWidth)
                horizontalAlignment: Text.AlignHCenter
                text: control.section.clockText
                font.pixelSize: Theme.headlineSize + 2
                font.weight: Font.DemiBold
                color: Theme.primaryText
            }
            RoundButton {
                id: laterButton
                objectName: "later"
                anchors.verticalCenter: parent.verticalCenter
                icon.source: "image://symbol/plus"
                icon.width: 12
                icon.height: 12
                display: AbstractButton.IconOnly
                text: qsTr("15 minutes later")
                Accessible.name: text
                HoverTip {
                    shown: laterButton.hovered
                    text: laterButton.text
                }
                enabled: control.section.canStepLater
                onClicked: AppModel.places.shiftZoneClock(15)
            }
        }
    }

    // The model keeps the clock within 23:30 and to half hours; a value it refuses sends no
    // change, so after every move the slider takes the model's minute back.
    Slider {
        id: slider
        objectName: "clockSlider"
        width: control.width
        from: 0
        to: 1440
        stepSize: 30
        snapMode: Slider.SnapAlways
        value: AppModel.places.focusMinute
        Accessible.name: qsTr("Time in the base time zone")
        Accessible.description: control.section.clockText
        onMoved: {
            AppModel.places.setZoneClock(value)
            value = Qt.binding(() => AppModel.places.focusMinute)
        }
        onPressedChanged: {
            if (!pressed) {
                value = Qt.binding(() => AppModel.places.focusMinute)
            }
        }
    }

    HourScale {
        x: 10
        width: control.width - 20
    }
}
