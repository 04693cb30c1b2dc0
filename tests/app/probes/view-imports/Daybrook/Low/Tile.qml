import QtQuick
import Daybrook.High

Item {}
