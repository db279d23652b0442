#pragma once

#include "data/registers/register_transaction.h"

namespace orvel {

// Transactions that complete an object's linked rows after every read that
// succeeded. A linked row that is not found leaves the reference with its id
// only (and its look-up shows the not-found message).

// VAT codes (transaction type 1, register kind 1): the sales and purchase accounts.
class TO4Alvkoodi : public TO4Transaction {
public:
    using TO4Transaction::TO4Transaction;
    std::unique_ptr<DA3OrvelDbObj> DoReadForEdit() override;
    std::unique_ptr<DA3OrvelDbObj> DoReadCurrent() override;
    int DoReadInto(DA3OrvelDbObj* object) override;

    // A code saved or deleted here is what sales rows are priced with from now
    // on: each write that succeeded loads VatRateTable again, from scratch.
    int Insert(DA3OrvelDbObj* object) override;
    int Update(DA3OrvelDbObj* object, std::uint8_t editFirst) override;
    int Delete() override;
    int MarkDeleted() override;

    // Fills VatRateTable from the live rows of ALVKOODI (a module of its own on
    // the session's database): 0 loaded, 1 failed. Entries of codes without a
    // live row keep their values; codes outside 0..9 are skipped. Failures show
    // error 20 "Alvkoodit puuttuvat !!!" (no table) or "Virhe luettaessa
    // alvkoodeja" (any error; entries written before it stay).
    int LoadVatRateTable();

    void CompleteAccounts(DA3OrvelDbObj* object);
};

// Users (transaction type 3, register kind 9): the person, from HENKKUNTA by id.
class TO4Kayttaja : public TO4Transaction {
public:
    using TO4Transaction::TO4Transaction;
    std::unique_ptr<DA3OrvelDbObj> DoReadForEdit() override;
    std::unique_ptr<DA3OrvelDbObj> DoReadCurrent() override;
    int DoReadInto(DA3OrvelDbObj* object) override;

    void ResolvePerson(DA3OrvelDbObj* object);
};

// Chart of accounts (transaction type 4, register kind 11): the VAT account.
class TO4Kptili : public TO4Transaction {
public:
    using TO4Transaction::TO4Transaction;
    std::unique_ptr<DA3OrvelDbObj> DoReadForEdit() override;
    std::unique_ptr<DA3OrvelDbObj> DoReadCurrent() override;
    int DoReadInto(DA3OrvelDbObj* object) override;

    void CompleteVatAccount(DA3OrvelDbObj* object);
};

} // namespace orvel
