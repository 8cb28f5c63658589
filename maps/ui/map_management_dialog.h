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

    QLabel *headingLabel = nullptr;
    platform::FileList *mapList = nullptr;   // the map files of the maps folder
    QGroupBox *informationFrame = nullptr;
    QLabel *mapNameLabel = nullptr;   // "Map Name: ..." of the map clicked
    QLabel *mapSizeLabel = nullptr;   // "Map Size: ..." of the map clicked
    QGroupBox *overallFrame = nullptr;
    // Each total has a caption and a value, "Unknown" until "Get Information" is pressed.
    QLabel *allMapsCaptionLabel = nullptr;
    QLabel *allMapsSizeLabel = nullptr;
    QLabel *moddedMapsCaptionLabel = nullptr;
    QLabel *moddedMapsSizeLabel = nullptr;
    QLabel *originalMapsCaptionLabel = nullptr;
    QLabel *originalMapsSizeLabel = nullptr;
    QLabel *mapCountLabel = nullptr;   // "Total Maps: n"
    QPushButton *addMapsButton = nullptr;
    QPushButton *deleteMapsButton = nullptr;
    QPushButton *getInformationButton = nullptr;
    QPushButton *closeButton = nullptr;

protected:
    // Each time the window is shown it lists the maps folder afresh.
    void showEvent(QShowEvent *event) override;

private slots:
    void onMapClicked(const QString &name);
    void onAddMapsClicked();
    void onDeleteMapsClicked();
    void onGetInformationClicked();
    void onCloseClicked();

private:
    // Lists the maps folder afresh, as each time the window is shown.
    void listMapsFolder();
    // After a change to the folder (a deletion, "Add Maps"): the list, the map shown and, once
    // "Get Information" has filled them, the totals as the folder now is.
    void showFolderAsItIs();
    // The totals of "Get Information" over the maps listed.
    void showTotals();
    QString mapsFolder() const;   // host form of the default maps folder
    // Applies the deletion rules of the game's own files to a file of the maps folder.
    void deleteUnlessProtected(const QString &name);
    void deleteMap(const QString &name);
    void showMap(const QString &name, std::optional<qint64> bytes);
    // The length of a listed file, nothing when it has gone.
    std::optional<qint64> lengthOf(const QString &name) const;
    bool missingFolderTold = false;
    QString shownMap;   // the map the name and size labels show; empty while they show the captions
    bool totalsShown = false;
    QStringList undecodableTold;   // the names told of as not decodable, so that each list is told once
};

// Opens MapManagementDialog modally over parent.
void showMapManagementDialog(QWidget *parent);

}   // namespace maps
