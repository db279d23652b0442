#include "parties/suppliers/supplier_memo.h"

#include "core/message_catalogue.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_minor_business.h"
#include "data/parties/party_naming.h"
#include "shell/window_ids.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>

namespace orvel {

namespace {

// The supplier memo's window id.
constexpr int kSupplierMemoWindow = 227;

} // namespace

TUIM3Toimitta::TUIM3Toimitta(QWidget* owner)
    : TVEK3Memo(owner), supplier_(std::make_unique<DO3Toimitta>()), memo_(std::make_unique<CBUS3Sidoskom>()) {
    setObjectName(QStringLiteral("TUIM3Toimitta"));
    setWindowTitle(QStringLiteral("Toimittajan muistio"));
    auto* layout = new QGridLayout(PanelMemo);
    ViewNimi = new QLineEdit(PanelMemo);
    ViewNimi->setObjectName(QStringLiteral("ViewNimi"));
    ViewNimi->setReadOnly(true);
    ViewNimi->setMaxLength(61);
    ViewNimi->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(new QLabel(QStringLiteral("Toimittaja"), PanelMemo), 0, 0);
    layout->addWidget(ViewNimi, 0, 1);
    auto* box = new QGroupBox(QStringLiteral("Näyttöön"), PanelMemo);
    auto* boxLayout = new QHBoxLayout(box);
    CBNayttoon = new QCheckBox(QStringLiteral("Näytä avattaessa ostotilaus"), box);
    CBNayttoon->setObjectName(QStringLiteral("CBNayttoon"));
    boxLayout->addWidget(CBNayttoon);
    layout->addWidget(box, 1, 0, 1, 2);
    WindowId = kSupplierMemoWindow;
    InitWindow();
}

TUIM3Toimitta::~TUIM3Toimitta() = default;

int TUIM3Toimitta::LoadPartyMemo(const DO3Toimitta* supplier) {
    if (supplier == nullptr)
        return 0;
    try {
        supplier_->Assign(supplier);
        ViewNimi->setText(FormatPartyName(supplier_.get()));
        loadedFlag_ = supplier_->Flags.ShowMemoOnOrder;
        CBNayttoon->setChecked(loadedFlag_);
        TVEK3Table* table = memo_->GetDao()->GetTable();
        hadMemo_ = table->GotoId(supplier_->RecordId);
        auto* row = static_cast<DO3Sidoskom*>(memo_->GetDao()->GetDataObject());
        row->Clear();
        if (hadMemo_ && memo_->Read() != 0)
            return 1;
        EditMemo->setPlainText(row->MUISTIO);
        EditMemo->document()->setModified(false);
        EditMemo->setFocus();
        return 0;
    } catch (const std::exception& error) {
        qWarning() << "memo of supplier" << supplier->RecordId << "could not be read:" << error.what();
        return 1;
    }
}

int TUIM3Toimitta::SaveText() {
    int result = 1;
    try {
        auto* row = static_cast<DO3Sidoskom*>(memo_->GetDao()->GetDataObject());
        row->SIDOSID = supplier_->RecordId;
        row->MUISTIO = EditMemo->toPlainText();
        result = memo_->Save(hadMemo_ ? 0 : 1);
        if (result == 0)
            hadMemo_ = true;
        if (CBNayttoon->isChecked() != loadedFlag_)
            result = CDAO3Toimitta::SetShowMemoOnOrder(supplier_->RecordId, CBNayttoon->isChecked());
    } catch (const std::exception& error) {
        qWarning() << "memo of supplier" << supplier_->RecordId << "could not be saved:" << error.what();
        result = 1;
    }
    if (result != 0) {
        ShowErrorMessage(0, QStringLiteral("Taltiointi virhe"));
        return result;
    }
    EditMemo->document()->setModified(false);
    loadedFlag_ = CBNayttoon->isChecked();
    if (!closing_)
        close();
    return 0;
}

bool TUIM3Toimitta::IsModified() {
    return CBNayttoon->isChecked() != loadedFlag_;
}

void TUIM3Toimitta::exec() {
    setWindowModality(Qt::ApplicationModal);
    open_ = true;
    show();
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    while (open_ && isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    open_ = false;
}

void TUIM3Toimitta::closeEvent(QCloseEvent* event) {
    closing_ = true;
    TVEK3Memo::closeEvent(event);
    closing_ = false;
    if (event->isAccepted())
        open_ = false;
}

} // namespace orvel
