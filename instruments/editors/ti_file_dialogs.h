// Save and open file dialogs of the property editors, over QFileDialog. Filter uses the
// "description|patterns|description|patterns" notation of the forms; a pattern list is
// separated by ";" ("*.jpg;*.jpeg"). Both dialogs need a widget up their owner chain: without
// one Execute answers false and shows nothing. Qt hands back full paths.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// One Qt name filter per description and pattern pair: "Text (*.txt)", "*.*" written "*".
QStringList iFilterToNameFilters(const QString& filter);
// The pattern list of each pair, in filter order; descriptions never count as patterns.
QList<QStringList> iFilterPatternLists(const QString& filter);
// The extension the chosen filter (1-based) stands for: its first pattern without the "*"
// ("*.jpg;*.jpeg" gives ".jpg"); empty for an index outside the list or a pattern not led by
// "*".
QString iSaveReturnExt(const QString& filter, int filterIndex);
// The name a save ends with: returnExt appended unless it is empty or ".*", or the name
// already ends in one of the chosen filter's patterns (any case).
QString iFinalSaveName(const QString& typedName, const QString& filter, int filterIndex);

class TiSaveDialog : public QObject
{
    Q_OBJECT
public:
    explicit TiSaveDialog(QObject* owner = nullptr) : QObject(owner) {}

    // True after the user confirmed a name (an existing final name only once they agreed to
    // replace it); FileName, FilterIndex and ReturnExt then hold the choice.
    bool Execute();

    QString FileName;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString DefaultDir;
    const QString& GetReturnExt() const { return ReturnExt; }

private:
    QString ReturnExt;
};

class TiOpenDialog : public QObject
{
    Q_OBJECT
public:
    explicit TiOpenDialog(QObject* owner = nullptr) : QObject(owner) {}

    // True after the user confirmed; FileName is the first chosen file, FileNames all of them.
    bool Execute();

    QString FileName;
    QString Filter;
    QString DefaultExt;
    QString DefaultDir;
    bool FileMustExist = false;
    bool AllowMultiSelect = false;
    const QStringList& GetFileNames() const { return FileNames; }

private:
    QStringList FileNames;
};
