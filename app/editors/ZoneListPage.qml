import QtQuick
import QtQuick.Controls
import Daybrook.Model
import Daybrook.Controls
import Daybrook.Editors

// "Places": this device's place, then the user's places, which can be removed and reordered;
// a place is added from the place search while there is room. Below, how places are named
// in copied times.
Item {
    id: page
    objectName: "ZoneListPage"

    property AppModel model: AppModel
    readonly property alias places: places

    PlaceListModel {
        id: places
        places: page.model ? page.model.places : null
        days: page.model ? page.model.days : null
        navigation: page.model ? page.model.navigation : null
        panel: page.model ? page.model.panel : null
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        Column {
            id: column
            x: 16
            width: scroll.availableWidth - 32
            topPadding: 12
            bottomPadding: 16
            spacing: 8

            PlaceLabel {
                objectName: "homePlace"
                width: column.width
                // The home place is a map of texts: qmllint 6.4 looks its keys up on the map type.
                city: places.home.city || "" // qmllint disable type
                note: qsTr("This device")
                detail: places.home.detail || "" // qmllint disable type
            }

            Column {
                id: placeRows
                objectName: "placeRows"
                width: column.width
                spacing: 0

                Repeater {
                    model: places.userPlaces
                    delegate: DragRow {
                        id: placeRow
                        required property var modelData
                        required property int index
                        position: index
                        objectName: "placeRow_" + modelData.id
                        group: "places"
                        count: places.userPlaces.length
                        name: modelData.city || modelData.id
                        onMoveRequested: (from, to) => places.moveRow(from, to)

                        Item {
                            width: placeRow.width
                            height: Math.max(label.implicitHeight, 22) + 12

                            Rectangle {
                                anchors.top: parent.top
                                width: parent.width
                                height: 1
                                color: Theme.separator
                            }

                            PlaceLabel {
                                id: label
                                anchors.left: parent.left
                                anchors.right: remove.left
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                city: placeRow.modelData.city || ""
                                detail: placeRow.modelData.detail || ""
                            }

                            RemoveButton {
                                id: remove
                                objectName: "removePlace"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                onClicked: places.remove(placeRow.modelData.id)
                            }
                        }
                    }
                }
            }

            AddButton {
                objectName: "addPlace"
                visible: places.canAdd
                title: qsTr("Add Place…")
                onClicked: places.addPlace()
            }

            EditorNote {
                objectName: "placesNote"
                width: column.width
                text: qsTr("You can show up to %1 places, including this device. Drag to reorder.")
                    .arg(places.limit)
            }

            Item { width: 1; height: 8 }

            SectionTitle {
                title: qsTr("When copying")
            }

            Row {
                spacing: 8

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Place name")
                    font.pixelSize: Theme.bodySize
                    color: Theme.primaryText
                }

                ComboBox {
                    id: labelStyle
                    objectName: "placeNamePicker"
                    anchors.verticalCenter: parent.verticalCenter
                    model: [qsTr("City"), qsTr("City and UTC offset")]
                    implicitContentWidthPolicy: ComboBox.WidestText
                    currentIndex: page.model.preferences.zoneLabelStyle === "cityAndOffset" ? 1 : 0
                    onActivated: (index) => {
                        page.model.preferences.zoneLabelStyle = index === 1 ? "cityAndOffset" : "city"
                    }
                    Accessible.name: qsTr("Place name")
                }
            }

            EditorNote {
                width: column.width
                text: qsTr("Abbreviations such as EST are not used, because the same letters mean different places.")
            }
        }
    }
}
