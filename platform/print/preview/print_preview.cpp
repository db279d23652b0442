#include "platform/print/preview/print_preview.h"

#include "platform/print/outputs.h"
#include "platform/sheet/sheet_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace orvel {

namespace {

constexpr double kScreenDpi = 96.0;
// Room left for the window frame and title bar, which a window that is not
// shown yet does not know (pixels).
constexpr int kFrameAllowance = 40;
// The least resolution a previewed page is laid out at (dots per inch).
constexpr double kLayoutDpi = 300.0;

PrintDialogChooser& ChooserHook() {
    static PrintDialogChooser chooser;
    return chooser;
}

} // namespace

PrintPreviewWindow::PrintPreviewWindow(const PreparedDocument& document, QWidget* parent, std::function<void()> print)
    : QDialog(parent), document_(document), print_(std::move(print)) {
    setObjectName(QStringLiteral("PrintPreviewWindow"));
    setWindowTitle(document.title.isEmpty() ? QStringLiteral("Esikatselu") : document.title);
    resize(900, 1000);
    // On a smaller screen the window takes what the screen has, frame and
    // task bar left free, and opens at its top.
    if (const QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        const QSize fitted(std::min(width(), area.width() - kFrameAllowance),
                           std::min(height(), area.height() - kFrameAllowance));
        resize(fitted);
        move(area.left() + (area.width() - fitted.width()) / 2, area.top());
    }

    auto* tools = new QToolBar(this);
    QAction* printAction = tools->addAction(QStringLiteral("Tulosta"), this, &PrintPreviewWindow::PrintFromPreview);
    printAction->setObjectName(QStringLiteral("PreviewPrint"));
    tools->addSeparator();
    tools->addAction(QStringLiteral("Ensimmäinen"), this, [this] { ShowPage(0); })
        ->setObjectName(QStringLiteral("PreviewFirst"));
    tools->addAction(QStringLiteral("Edellinen"), this, [this] { ShowPage(page_ - 1); })
        ->setObjectName(QStringLiteral("PreviewPrior"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PreviewPageLabel"));
    pageLabel_->setMinimumWidth(90);
    pageLabel_->setAlignment(Qt::AlignCenter);
    tools->addWidget(pageLabel_);
    tools->addAction(QStringLiteral("Seuraava"), this, [this] { ShowPage(page_ + 1); })
        ->setObjectName(QStringLiteral("PreviewNext"));
    tools->addAction(QStringLiteral("Viimeinen"), this, [this] { ShowPage(document_.PageCount() - 1); })
        ->setObjectName(QStringLiteral("PreviewLast"));
    tools->addSeparator();
    tools->addAction(QStringLiteral("Loitonna"), this, [this] { SetZoom(zoom_ / 1.25); })
        ->setObjectName(QStringLiteral("PreviewZoomOut"));
    tools->addAction(QStringLiteral("Lähennä"), this, [this] { SetZoom(zoom_ * 1.25); })
        ->setObjectName(QStringLiteral("PreviewZoomIn"));
    tools->addAction(QStringLiteral("Koko sivu"), this, &PrintPreviewWindow::FitPage)
        ->setObjectName(QStringLiteral("PreviewFit"));
    tools->addSeparator();
    tools->addAction(QStringLiteral("Sulje"), this, &QDialog::accept)->setObjectName(QStringLiteral("PreviewClose"));

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageImage_ = new QLabel;
    pageImage_->setObjectName(QStringLiteral("PreviewPage"));
    scroll_->setWidget(pageImage_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(scroll_, 1);
    FitPage();
}

void PrintPreviewWindow::ShowPage(int page) {
    if (document_.pages.empty())
        return;
    page_ = std::clamp(page, 0, document_.PageCount() - 1);
    if (fit_)
        FitPage();
    else
        Render();
}

void PrintPreviewWindow::SetZoom(double zoom) {
    fit_ = false;
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    Render();
}

void PrintPreviewWindow::FitPage() {
    fit_ = true;
    if (!document_.pages.empty()) {
        const QSizeF paper = document_.pages[static_cast<size_t>(page_)].setup.PaperSize();
        // The room without scroll bars: a page that fits needs none.
        const QSize area = scroll_->maximumViewportSize() - QSize(16, 16);
        const double zx = area.width() / (paper.width() / kMmPerInch * kScreenDpi);
        const double zy = area.height() / (paper.height() / kMmPerInch * kScreenDpi);
        zoom_ = std::clamp(std::min(zx, zy), 0.1, 8.0);
    }
    Render();
}

void PrintPreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Before the window is shown its page area has no size of its own yet.
    if (fit_)
        FitPage();
}

void PrintPreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (fit_)
        FitPage();
}

void PrintPreviewWindow::Render() {
    pageLabel_->setText(QStringLiteral("Sivu %1 / %2").arg(page_ + 1).arg(document_.PageCount()));
    if (document_.pages.empty())
        return;
    const double ratio = devicePixelRatioF();
    const double dpi = kScreenDpi * zoom_ * ratio;
    // Text is laid out at the resolution it is drawn at: at screen resolution
    // hinted glyphs run wider and taller than at the printer's, so a label
    // that fits its cell on paper would be cut here. The page is drawn at
    // print-like resolution and scaled down, and shows as the PDF does.
    QImage image = RenderPageImage(document_, page_, std::max(dpi, kLayoutDpi));
    if (dpi < kLayoutDpi) {
        const QSizeF paper = document_.pages[static_cast<size_t>(page_)].setup.PaperSize();
        const QSize size(qRound(paper.width() / kMmPerInch * dpi), qRound(paper.height() / kMmPerInch * dpi));
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(ratio);
    pageImage_->setPixmap(QPixmap::fromImage(image));
    pageImage_->resize(pageImage_->sizeHint());
}

void PrintPreviewWindow::PrintFromPreview() {
    try {
        if (print_) {
            print_();
            return;
        }
        PrintWithDialog(this, document_);
    } catch (const PrintError& error) {
        QMessageBox::warning(this, windowTitle(), error.text());
    }
}

bool PrintWithDialog(QWidget* parent, const PreparedDocument& document, const QString& printerName, int copies) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    printer.setCopyCount(std::max(1, copies > 0 ? copies : document.copies));
    printer.setCollateCopies(true);
    printer.setDocName(PrintDialogDocumentName(document.title));
    printer.setFromTo(1, std::max(1, document.PageCount()));
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, std::max(1, document.PageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (ChooserHook()) {
        if (!ChooserHook()(dialog))
            return false;
    } else if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    PrintDocumentOn(document, printer);
    return true;
}

QString PrintDialogDocumentName(const QString& title) {
    return SafeFileNamePart(title) + QStringLiteral(".pdf");
}

PrintDialogChooser SetPrintDialogChooser(PrintDialogChooser chooser) {
    return std::exchange(ChooserHook(), std::move(chooser));
}

} // namespace orvel
