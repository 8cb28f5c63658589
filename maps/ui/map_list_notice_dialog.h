#pragma once
// The "Please Wait..." notice shown, not modally, while the map list is rebuilt.
#include <QDialog>

class QLabel;

namespace maps {

class MapListNoticeDialog : public QDialog {
    Q_OBJECT
public:
    explicit MapListNoticeDialog(QWidget *parent = nullptr);
    // Shows the notice centred on the screen and lets it paint before the caller goes on working.
    void showNotice();
    // The notice that parent keeps, hidden between showings, made now if it has none.
    static MapListNoticeDialog &keptBy(QWidget &parent);
    // Makes parent's notice ahead, with its window, and paints it once off screen, so that its
    // first showing costs no more than a later one: for a window to call when it is idle.
    static void prepare(QWidget &parent);

    QLabel *messageLabel = nullptr;
};

}   // namespace maps
