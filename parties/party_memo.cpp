/*
 * Edits the memo text of one party together with its show-memo flag. LoadMemo must run before
 * SaveText: it copies the party whose id the save uses, and records whether a memo row existed and
 * how the flag stood. SaveText then chooses update or insert from the first and writes the flag
 * only when it differs from the second. Exec keeps a local event loop running until closeEvent
 * sees an accepted close or the window is no longer visible.
 */
#include "parties/party_memo.h"

#include "core/message_catalogue.h"
#include "data/parties/party_minor_business.h"
#include "data/parties/party_naming.h"
#include "data/parties/party_objects.h"
#include "parties/parties_logging.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace orvel {

PartyMemoWindow::PartyMemoWindow(QWidget* owner, const Texts& texts, std::unique_ptr<DO3Sidosdet> party)
    : TVEK3Memo(owner), party_(std::move(party)), memo_(std::make_unique<CBUS3Sidoskom>()),
      partyKind_(texts.partyKind) {
    setObjectName(QString::fromLatin1(texts.objectName));
    setWindowTitle(QString::fromUtf8(texts.caption));
    auto* layout = new QGridLayout(PanelMemo);
    ViewNimi = new QLineEdit(PanelMemo);
    ViewNimi->setObjectName(QStringLiteral("ViewNimi"));
    ViewNimi->setReadOnly(true);
    ViewNimi->setMaxLength(61);
    ViewNimi->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(new QLabel(QString::fromUtf8(texts.partyLabel), PanelMemo), 0, 0);
    layout->addWidget(ViewNimi, 0, 1);
    auto* box = new QGroupBox(QStringLiteral("Näyttöön"), PanelMemo);
    auto* boxLayout = new QHBoxLayout(box);
    CBNayttoon = new QCheckBox(QString::fromUtf8(texts.flagCaption), box);
    CBNayttoon->setObjectName(QStringLiteral("CBNayttoon"));
    boxLayout->addWidget(CBNayttoon);
    layout->addWidget(box, 1, 0, 1, 2);
    WindowId = texts.windowId;
    InitWindow();
}

PartyMemoWindow::~PartyMemoWindow() = default;

int PartyMemoWindow::LoadMemo(const DO3Sidosdet* party) {
    if (party == nullptr)
        return 0;
    try {
        party_->Assign(party);
        ViewNimi->setText(FormatPartyName(party_.get()));
        loadedFlag_ = ShowFlag();
        CBNayttoon->setChecked(loadedFlag_);
        TVEK3Table* table = memo_->GetDao()->GetTable();
        // Whether the row was found is remembered for SaveText, which passes 0 to Save for an
        // existing row and 1 for a new one.
        hadMemo_ = table->GotoId(party_->RecordId);
        auto* row = static_cast<DO3Sidoskom*>(memo_->GetDao()->GetDataObject());
        // The row object belongs to the DAO and is reused, so without clearing it a party that has
        // no memo row would show whatever text it still held.
        row->Clear();
        if (hadMemo_ && memo_->Read() != 0)
            return 1;
        EditMemo->setPlainText(row->MUISTIO);
        EditMemo->document()->setModified(false);
        EditMemo->setFocus();
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcParties) << "memo of" << partyKind_ << party->RecordId << "could not be read:" << error.what();
        return 1;
    }
}

int PartyMemoWindow::SaveText() {
    int result = 1;
    try {
        auto* row = static_cast<DO3Sidoskom*>(memo_->GetDao()->GetDataObject());
        row->SIDOSID = party_->RecordId;
        row->MUISTIO = EditMemo->toPlainText();
        result = memo_->Save(hadMemo_ ? 0 : 1);
        // After a first insert the row exists, so a repeated save from the same window must update
        // it.
        if (result == 0)
            hadMemo_ = true;
        if (CBNayttoon->isChecked() != loadedFlag_)
            result = StoreShowFlag(party_->RecordId, CBNayttoon->isChecked());
    } catch (const std::exception& error) {
        qCWarning(lcParties) << "memo of" << partyKind_ << party_->RecordId << "could not be saved:" << error.what();
        result = 1;
    }
    if (result != 0) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Taltiointi virhe"));
        return result;
    }
    EditMemo->document()->setModified(false);
    loadedFlag_ = CBNayttoon->isChecked();
    // When the save is called from within closeEvent, the close is already under way and must not
    // be started again.
    if (!closing_)
        close();
    return 0;
}

bool PartyMemoWindow::IsModified() {
    // Only the flag is compared here; edits to the text are marked on the document of EditMemo.
    return CBNayttoon->isChecked() != loadedFlag_;
}

void PartyMemoWindow::Exec() {
    setWindowModality(Qt::ApplicationModal);
    open_ = true;
    show();
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    while (open_ && isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    open_ = false;
}

void PartyMemoWindow::closeEvent(QCloseEvent* event) {
    closing_ = true;
    TVEK3Memo::closeEvent(event);
    closing_ = false;
    // A refused close leaves open_ set, so the loop in Exec goes on.
    if (event->isAccepted())
        open_ = false;
}

} // namespace orvel
