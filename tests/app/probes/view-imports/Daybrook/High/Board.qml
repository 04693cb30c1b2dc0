import QtQuick
import Daybrook.Low
import Daybrook.High

Tile {}
