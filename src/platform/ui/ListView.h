#pragma once
// The list view in report mode: columns with headers and widths in twips,
// one row per item (its text in the first column, sub-items in the others)
// with a small icon taken by key from an image list. DblClick runs on a
// double click of a row.
#include "platform/ui/ImageList.h"

#include <QTreeWidget>

namespace ui {

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    void setSmallIcons(const ImageList& pictures) { smallIcons_ = pictures; }
    const ImageList& smallIcons() const { return smallIcons_; }

    // ColumnHeaders.Add: widthTwips < 0 gives the default width.
    int addColumn(const QString& header, int widthTwips = -1);
    void clearColumns();
    QString columnHeader(int col) const { return headers_.value(col); }
    int columnWidthTwips(int col) const;

    // ListItems.Add: texts are the item text then its sub-items; the small
    // icon is the image list's picture of that key.
    QTreeWidgetItem* addItem(const QStringList& texts, const QString& smallIconKey = {});
    void clearItems() { clear(); }
    int itemCount() const { return topLevelItemCount(); }
    QString itemText(int row, int col = 0) const;
    QString smallIconKey(int row) const;

    // The selected row (-1 when none).
    int selectedRow() const;
    void selectRow(int row);

signals:
    void DblClick();

private:
    ImageList smallIcons_;
    QStringList headers_;
};

} // namespace ui
