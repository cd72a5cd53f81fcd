#pragma once
// The report viewer: the pages of a laid-out report one under the other,
// with a zoom choice, page navigation and a group tree that jumps to a
// group's first page. Its toolbar prints (Ctrl+P) and exports the report, and
// offers a Close button for the window that holds it to connect (and to make
// its Esc button). Printing and exporting go through the print sink and the
// export writers.
#include "platform/report/Document.h"
#include "platform/report/Export.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;
class QScrollArea;
class QSplitter;
class QTreeWidget;

namespace report {

class PageView;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);

    void setDocument(Document document);
    const Document& document() const { return document_; }
    bool hasDocument() const { return loaded_; }

    void setGroupTreeVisible(bool visible);
    bool isGroupTreeVisible() const;

    // Zoom: points on the page to screen pixels at 96 dpi (1.0 = actual size),
    // or fitted to the width of the view.
    void setZoom(double factor);
    void setPageWidthZoom();
    double zoom() const;
    bool isPageWidthZoom() const { return pageWidth_; }

    int currentPage() const { return current_; } // 0-based
    void showPage(int index);

    // The viewer's print command: the print dialog, then the printer, with
    // its progress half a second after the key. Returns false when nothing was
    // printed (the dialog or the progress cancelled, or no report).
    bool printReport();
    // Raises what exportDocument() raises (ui::WorkCancelled once cancelled).
    void exportTo(ExportFormat format, const QString& path) const;
    // The toolbar's Export: the save dialog with both formats, then the file;
    // a failure is shown in a message. False when nothing was written.
    bool exportWithDialog();

    // The toolbar's Close, hidden until a window shows it; it only signals.
    // Shown, the viewer is the window's one row of commands: Print and Close
    // take Alt+P and Alt+C.
    QToolButton* closeButton() const { return close_; }
    void setCloseButtonVisible(bool visible);

    // A page's width is readable at this size: a window holding the viewer
    // that is not maximised (or that nobody maximises) opens no smaller.
    QSize sizeHint() const override;

signals:
    void pageChanged(int index);
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateZoom();
    void updatePageLabel();
    void fitGroupTree();
    // The pane's width that shows every entry whole.
    int widestGroupEntry() const;

    Document document_;
    bool loaded_ = false;
    bool pageWidth_ = true;
    double zoom_ = 1.0;
    int current_ = 0;
    QTreeWidget* groupTree_ = nullptr;
    QSplitter* split_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageView* pages_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QToolButton* close_ = nullptr;
    QToolButton* print_ = nullptr;
};

} // namespace report
