#pragma once
// "Map Managment": the map files of the game's maps folder, their sizes, deleting and adding maps.
#include <QDialog>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace platform {
class FileList;
}

namespace maps {

class MapManagementDialog : public QDialog {
    Q_OBJECT
public:
    explicit MapManagementDialog(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    platform::FileList *File1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;

    // Lists the maps folder afresh: when shown, and again after "Add Maps" closes.
    void Form_Activate();
    void File1_Click(const QString &name);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    // Applies the deletion rules of the game's own files to a file of the maps folder.
    void checkMaps(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString mapsFolder() const;   // host form of the default maps folder
    void deleteMap(const QString &name);
    void showMap(const QString &name, std::optional<qint64> bytes);
    bool missingFolderTold = false;
};

// Menu "Map Management": opens MapManagementDialog modally over parent.
void showMapManagementDialog(QWidget *parent);

} // namespace maps
