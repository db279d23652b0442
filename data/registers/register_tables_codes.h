#pragma once

#include "data/registers/register_objects_codes.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_base.h"

namespace orvel {

// Payment terms (MAKSEHTO).
const store::TableDef& MaksehtoTableDef();
class TDA3Maksehto : public RegisterTableModule {
public:
    explicit TDA3Maksehto(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Maksehto, MaksehtoTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Maksehto>(); }
};
class TDB3Maksehto : public TDA3Maksehto {
public:
    using TDA3Maksehto::TDA3Maksehto;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

// Currencies (VALUUTTA).
const store::TableDef& ValuuttaTableDef();
class TDA3Valuutta : public RegisterTableModule {
public:
    explicit TDA3Valuutta(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Valuutta, ValuuttaTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Valuutta>(); }
};
class TDB3Valuutta : public TDA3Valuutta {
public:
    using TDA3Valuutta::TDA3Valuutta;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

// Delivery terms (TOIMEHTO).
const store::TableDef& ToimehtoTableDef();
class TDA3Toimehto : public RegisterTableModule {
public:
    explicit TDA3Toimehto(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Toimehto, ToimehtoTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Toimehto>(); }
};
class TDB3Toimehto : public TDA3Toimehto {
public:
    using TDA3Toimehto::TDA3Toimehto;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

// Delivery methods (TOIMTAPA).
const store::TableDef& ToimtapaTableDef();
class TDA3Toimtapa : public RegisterTableModule {
public:
    explicit TDA3Toimtapa(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Toimtapa, ToimtapaTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Toimtapa>(); }
};
class TDB3Toimtapa : public TDA3Toimtapa {
public:
    using TDA3Toimtapa::TDA3Toimtapa;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

// Contact titles (TITTELI).
const store::TableDef& TitteliTableDef();
class TDA3Titteli : public RegisterTableModule {
public:
    explicit TDA3Titteli(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Titteli, TitteliTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Titteli>(); }
};
class TDB3Titteli : public TDA3Titteli {
public:
    using TDA3Titteli::TDA3Titteli;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

// Sales districts (MYYNPIIRI).
const store::TableDef& MyynpiiriTableDef();
class TDA3Myynpiiri : public RegisterTableModule {
public:
    explicit TDA3Myynpiiri(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Myynpiiri, MyynpiiriTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Myynpiiri>(); }
};
class TDB3Myynpiiri : public TDA3Myynpiiri {
public:
    using TDA3Myynpiiri::TDA3Myynpiiri;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

// Recycling fees (KIERMAKSU).
const store::TableDef& KiermaksuTableDef();
class TDA3Kiermaksu : public RegisterTableModule {
public:
    explicit TDA3Kiermaksu(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Kiermaksu, KiermaksuTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Kiermaksu>(); }
};
class TDB3Kiermaksu : public TDA3Kiermaksu {
public:
    using TDA3Kiermaksu::TDA3Kiermaksu;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

} // namespace orvel
