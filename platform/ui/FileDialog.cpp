/*
 * Sets up Qt's own file dialog with Portuguese texts and columns wide enough to read, and offers
 * helpers for a starting folder and a file name. A proxy between the file system model and the
 * views replaces the display text of sizes, kinds, dates and headings, and leaves everything else
 * to the source model. The dialog then finds Qt's inner views by object name and widens them, once
 * when built and again at each show.
 */
#include "platform/ui/FileDialog.h"

#include "platform/text/NumberFormat.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeView>

#include <array>

namespace ui {

namespace {

// The columns of the file system model.
enum Column
{
    // The order is that of QFileSystemModel's columns, and the values also index kHeadings and the
    // sample widths in fitColumns, so all of them must change together.
    NameColumn,
    SizeColumn,
    KindColumn,
    DateColumn
};

const std::array<const char*, 4> kHeadings = {"Nome", "Tamanho", "Tipo", "Data de modificação"};
const char* const kDateFormat = "dd/MM/yyyy HH:mm";

QString sizeText(qint64 bytes)
{
    // The singular needs its own text; 0 and 2 to 1023 are given in plain bytes.
    if (bytes == 1)
        return QStringLiteral("1 byte");
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    const char* const units[] = {"KB", "MB", "GB", "TB"};
    double size = bytes / 1024.0;
    int unit = 0;
    // 1536 bytes stay at 1.5 KB, while 1048576 bytes are 1024 KB and step up to 1 MB. The limit on
    // unit keeps the index inside units, so larger sizes stay in TB.
    while (size >= 1024 && unit < 3) {
        size /= 1024;
        ++unit;
    }
    return text::formatNumber(size, 1, true) + u' ' + QLatin1String(units[unit]);
}

// The file system model as the program shows it: its own texts for sizes,
// kinds, dates and headings, which the model takes from the system's
// language and the translation lacks.
class PortugueseFiles : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Other roles, such as icons and alignment, and the file names pass through. Sorting is
        // left to the source model too, so sizes sort by bytes and not by the text shown here.
        if (role != Qt::DisplayRole || !files || index.column() == NameColumn)
            return QIdentityProxyModel::data(index, role);
        // fileInfo and lastModified accept indexes of the source model, not of this proxy.
        const QModelIndex source = mapToSource(index);
        const QFileInfo info = files->fileInfo(source);
        switch (index.column()) {
        case SizeColumn:
            return info.isDir() ? QString() : sizeText(info.size());
        case KindColumn:
            if (info.isDir())
                return QStringLiteral("Pasta");
            // suffix is the part after the last dot: "a.tar.gz" shows "Arquivo GZ" and "README"
            // just "Arquivo".
            return info.suffix().isEmpty() ? QStringLiteral("Arquivo")
                                           : QStringLiteral("Arquivo ") + info.suffix().toUpper();
        case DateColumn:
            return files->lastModified(source).toString(QLatin1String(kDateFormat));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The headings hold accented letters as UTF-8, hence fromUtf8. Sections out of range go to
        // the base class.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < int(kHeadings.size()))
            return QString::fromUtf8(kHeadings[std::size_t(section)]);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

} // namespace

FileDialog::FileDialog(QWidget* owner, const QString& caption, const QString& start, const QString& filter,
                       AcceptMode mode)
    : QFileDialog(owner, caption, start, filter)
{
    // Has to come before the rest: a native dialog would ignore the proxy model and has no Qt
    // views for fitColumns to find.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(mode);
    setViewMode(QFileDialog::Detail);
    // Installed before fitColumns, which measures the headings this model supplies. The dialog
    // owns it as its parent.
    setProxyModel(new PortugueseFiles(this));
    fitColumns();
    // Room for the folders beside the four columns, within the screen.
    QSize size(860, 480);
    // On a screen with 800 x 600 available the limit is 720 x 540, so the dialog opens at 720 x
    // 480.
    if (const QScreen* s = owner ? owner->screen() : screen())
        size = size.boundedTo(s->availableGeometry().size() * 0.9);
    resize(size);
}

void FileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // The splitter has its real widths only once the dialog is laid out, so the fit is repeated
    // here. A second run changes nothing that is already wide enough.
    fitColumns();
}

void FileDialog::fitColumns()
{
    // The places beside the list ("Computador", the home folder) whole.
    auto* places = findChild<QListView*>(QStringLiteral("sidebar"));
    // These are object names internal to Qt's dialog; if a lookup fails, that part of the fitting
    // is skipped and the dialog still works.
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (places && splitter && splitter->count() == 2) {
        // The widest entry, the frame on both sides and room for a scroll bar.
        const int wanted = static_cast<QAbstractItemView*>(places)->sizeHintForColumn(0) +
                           2 * places->frameWidth() +
                           places->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, places);
        const QList<int> sizes = splitter->sizes();
        // The total stays the same: with 180 wanted, widths of 120 and 700 become 180 and 640.
        // Nothing moves when the two together could not hold the wanted width.
        if (sizes[0] < wanted && sizes[0] + sizes[1] > wanted)
            splitter->setSizes({wanted, sizes[0] + sizes[1] - wanted});
    }
    auto* list = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return;
    QHeaderView* header = list->header();
    const QFontMetrics metrics(list->font());
    const int margin = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 12;
    // The widest value each column shows.
    const std::array<QString, 4> widest = {QString(), sizeText(1000 * 1024 * 1024 - 1),
                                           QStringLiteral("Arquivo WWWW"),
                                           QStringLiteral("00/00/0000 00:00")};
    // Starts after the name column, whose sample is empty because it is stretched below. Columns
    // are only widened, so a larger width is kept.
    for (int column = SizeColumn; column <= DateColumn; ++column) {
        const int wanted = std::max(header->sectionSizeHint(column),
                                    metrics.horizontalAdvance(widest[std::size_t(column)]) + margin);
        if (header->sectionSize(column) < wanted)
            header->resizeSection(column, wanted);
    }
    // The names take what is left, so every column is in sight.
    header->setStretchLastSection(false);
    // With the last section no longer stretching, the names alone take up the slack when the
    // dialog is resized.
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a documents folder that does not exist on disk, so it is checked before use,
    // with the home folder in its place.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString fileNameFor(const QString& title)
{
    QString name = title.trimmed();
    for (QChar& c : name) {
        // Each character that Windows bars from file names, or a control character, becomes one
        // underscore: "Vendas 01/02: total" gives "Vendas 01_02_ total".
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    return name.isEmpty() ? QStringLiteral("relatorio") : name;
}

} // namespace ui
