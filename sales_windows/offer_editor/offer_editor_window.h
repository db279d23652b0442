#pragma once

#include "shell/windows/document_window.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

class CBUS3Tarjous;
class DO3Tarjous;

// The window id of the offer editor: its main-window slot, the id it reports
// when it closes and its window-state section ("Ikkuna94").
inline constexpr int kOfferEditorWindowId = 94;

// The offer view: one offer of a CBUS3Tarjous on four pages ("T&arjoussivu",
// "T&uotesivu", "T&ekstit", "&Muistio"), with the row grid, the page and row
// moves and the dialogs of "&Lisätiedot". Alone it shows processed offers:
// nothing in it changes or saves the offer.
class TUIE3TarjousA : public TVEK3Tilaus {
    Q_OBJECT
public:
    // business: the offer list's business object, positioned on the offer to
    // show (borrowed); null makes the window its own on a table of its own.
    // notifyOwner: closing sends UM_CHILDCLOSED 200 to the owner. windowState:
    // 0 new offer, 20 open offer, 10 template, 100 processed offer. title: the
    // caption prefix ("Tarjous").
    TUIE3TarjousA(QWidget* owner, CBUS3Tarjous* business, bool notifyOwner, int windowState, const QString& title);
    ~TUIE3TarjousA() override;

    // Reads the business object's current offer (locked while the window is
    // open) and shows it: 0 loaded, else the read's result (the window is
    // then not to be shown).
    int LoadDocument() override;
    // Empties the window to a new offer with one empty row; with show the
    // header and the row are shown.
    virtual void ClearDocument(bool show);
    // Every header field, the texts, the current row and the grid from the offer.
    void ShowDocument();

    // After the business object turned the loaded template into a new offer
    // (CBUS3Tarjous::ClearForNew): shows the offer again, and the window
    // closes after its first successful save.
    void TurnIntoNewOffer();
    // The window closes after its first successful save (cleared by ClearDocument).
    std::uint8_t CloseAfterSave = 0;

    CBUS3Tarjous& Business() const { return *business_; }
    DO3Tarjous& Offer() const;
    int WindowState() const { return Mode; }

signals:
    // Emitted while the window closes: first kDocumentWindowClosing (200) when
    // opened with notifyOwner, then kOfferEditorWindowId (94). The same ids go
    // to the owner as UM_CHILDCLOSED messages.
    void WindowClosed(int windowId);

protected:
    void FormClose() override;

private:
    std::unique_ptr<CBUS3Tarjous> ownBusiness_;
    CBUS3Tarjous* business_;
};

// The offer editor: adds to the view everything that changes an offer (the
// lookups, product entry and pricing, row commands, saving with the follow-up
// date, templates, printing and the close question).
class TUIE3TarjousE : public TUIE3TarjousA {
    Q_OBJECT
public:
    TUIE3TarjousE(QWidget* owner, CBUS3Tarjous* business, bool notifyOwner, int windowState, const QString& title);
    ~TUIE3TarjousE() override;
};

} // namespace orvel
