#pragma once
// PlaceDialog moves an installer dialog to its place on the screen below the
// title bitmaps, keeping its size. The arithmetic is PlaceDialogAt's.
class QWidget;

void PlaceDialog(QWidget& dialog);
