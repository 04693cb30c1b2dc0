import QtQml

// Where a lazily made menu draws a divider: a marker, so that no divider is made before the
// menu opens.
QtObject {}
