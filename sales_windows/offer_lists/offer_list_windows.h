#pragma once

#include "sales_windows/offer_lists/offer_list_window.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace orvel {

class TEPxMyyntila;
class TVEK1Database;

// "Avoimet tarjoukset" (window 95): the open offers, from which sales
// orders are made one selected offer at a time.
class TUIL3TarjousAvoi : public TUIL3Tarjous {
    Q_OBJECT
public:
    explicit TUIL3TarjousAvoi(QWidget* owner);
    ~TUIL3TarjousAvoi() override;

    // "&Muodosta tilaus": the first selected offer, after the question, into
    // a new sales order window that closes after its first save. When that
    // window closes the list asks whether to mark that offer processed and
    // goes on with the next selected offer; No to the first question, or an
    // order window still open, ends the chain.
    void MakeOrderFromOffer();

    // Makes the order window (a new order, caller state 0, caption "Uusi
    // tilaus", the list as owner). Replaceable by tests.
    std::function<std::unique_ptr<TEPxMyyntila>(QWidget* owner)> MakeOrderWindow;
    // The module the offers' products are read on; null: the session's.
    TVEK1Database* ProductDatabase = nullptr;

    // The offer the open order window was made from.
    struct OrderOffer {
        std::int32_t id = 0;
        QString number;
        QString customerName;
    };
    const OrderOffer& OfferOfOrder() const { return orderOffer_; }

    QPointer<TEPxMyyntila> OrderWindow;
    QAction* MenuTMuodosta;
    QAction* MenuTMuodostaN;

    // The command posted to itself for the next selected offer.
    static constexpr int kNextOrderCommand = 95;

protected:
    void DoCommand(int code) override;
    void ChildClosed(int windowId) override;

private:
    void OrderWindowClosed();

    OrderOffer orderOffer_;
};

// "Käsitellyt tarjoukset" (window 96): processed offers, shown read-only.
class TUIL3TarjousKast : public TUIL3Tarjous {
    Q_OBJECT
public:
    explicit TUIL3TarjousKast(QWidget* owner);
};

// "Tarjous pohjat" (window 108): the templates, from which new offers are made.
class TUIL3TarjousPohj : public TUIL3Tarjous {
    Q_OBJECT
public:
    explicit TUIL3TarjousPohj(QWidget* owner);

    // "Muodosta tarjous": the current template loaded into a new offer
    // editor as a new offer, which closes after its first save; only while
    // no editor of this list is open.
    void MakeOfferFromTemplate();

    QAction* MenuTMuodostaTarjous;
};

// Registers the three lists with the main menu.
void InitOfferListWindows();

} // namespace orvel
