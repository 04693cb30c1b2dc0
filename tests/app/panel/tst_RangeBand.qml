import QtQuick
import QtTest
import Daybrook.Panel

// The strip of a selected range's days, made and emptied the way selecting a range and then
// a single day does.
TestCase {
    id: testCase
    name: "RangeBand"
    when: windowShown
    visible: true
    width: 360
    height: 120

    Component {
        id: bandComponent
        RangeBand { width: 300 }
    }

    // A range that ends while the strip is still making the columns beyond its edge leaves no
    // column half made: nothing is cancelled at a row the emptied strip no longer has.
    function test_endingARangeWhileItsColumnsAreMade() {
        failOnWarning(/DelegateModel/)
        const band = createTemporaryObject(bandComponent, testCase)
        for (let round = 0; round < 5; ++round) {
            band.first = "2025-06-01"
            band.last = "2025-06-28"
            wait(0)
            band.first = ""
            band.last = ""
            wait(20)
        }
        compare(band.columns.rowCount(), 0)
    }
}
