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

    QLabel *messageLabel = nullptr;
};

}   // namespace maps
