#pragma once

#include "core/settings_values.h"
#include "data/data_log.h"
#include "data/frames/older_layout.h"
#include "data/frames/older_table.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace orvel {

// The mode of WriteFromBuffer: 0 appends, writes and posts; 3 only writes (the
// caller posts or cancels); any other value writes and posts the row that is
// already in edit state.
enum WriteFromBufferMode : int { WriteAppend = 0, WritePost = 1, WriteOnly = 3 };

// The names of an older table module.
struct OlderTableNames {
    QString keyField;
    QString caption;
    // The name the module knows the table by, and the component's table name
    // (the store names tables without a file extension).
    QString tableName;
    QString componentName;
    // The alias setting of the table's data directory.
    QString SettingsValues::*alias;
};

// An older table module whose fields come from one OlderLayout: creation, the
// record copy by position and the row-buffer copy follow that list. Modules
// override WriteFields or ReadFields only for steps beside the field rules.
//
// Constructors: on a window (module 1's session), around a window's table
// component (names only: the component keeps its own definitions, alias and
// table name; a closed component that declares no columns yet takes the
// module's columns and table name, so that a window's own table can be
// created on a new data set), and on a database module, opened at once when openNow is set
// (an open failure throws to the caller).
template <class Record, class Buffer = NoBuffer> class OlderLayoutTable : public TVEK1AFRTable {
public:
    using Layout = OlderLayout<Record, Buffer>;
    using BufferType = Buffer;
    using RecordType = Record;

    OlderLayoutTable(QObject* owner, const Layout& layout, const OlderTableNames& names)
        : TVEK1AFRTable(owner), layout_(layout), names_(names) {
        InitNames(true);
        VEKTable->SetTableName(names_.componentName);
    }
    OlderLayoutTable(OlderTableCursor* component, const Layout& layout, const OlderTableNames& names)
        : TVEK1AFRTable(component), layout_(layout), names_(names) {
        InitNames(false);
        if (!VEKTable->Active() && VEKTable->Definitions.columns.isEmpty()) {
            VEKTable->Definitions = layout_.Definitions();
            if (VEKTable->TableName().isEmpty())
                VEKTable->SetTableName(names_.componentName);
        }
    }
    OlderLayoutTable(TVEK1Database* database, bool openNow, const Layout& layout, const OlderTableNames& names)
        : TVEK1AFRTable(database), layout_(layout), names_(names) {
        InitNames(true);
        VEKTable->SetTableName(names_.componentName);
        if (openNow && !VEKTable->Active())
            VEKTable->Open();
    }

    void InitNames(bool set) override {
        ClearNames();
        KeyField = names_.keyField;
        Caption = names_.caption;
        TableName = names_.tableName;
        if (set) {
            VEKTable->Definitions = layout_.Definitions();
            VEKTable->DatabaseName = Settings().*names_.alias;
        }
    }

    std::unique_ptr<DA3OrvelObj> CreateDataObject() override {
        if constexpr (std::is_base_of_v<DA3OrvelObj, Record>)
            return std::make_unique<Record>();
        else
            return nullptr;
    }

    void ReadFields(DA3OrvelObj* object) override {
        if constexpr (std::is_base_of_v<DA3OrvelObj, Record>)
            layout_.Read(*VEKTable, RecordOf(object));
    }
    void WriteFields(DA3OrvelObj* object) override {
        if constexpr (std::is_base_of_v<DA3OrvelObj, Record>)
            layout_.Write(*VEKTable, RecordOf(object));
    }

    // editFirst 1: Edit (the row lock) first. Copies the current row into the
    // buffer as stored. 1 when anything failed.
    int ReadToBuffer(Buffer& buffer, std::uint8_t editFirst) {
        try {
            if (editFirst == 1)
                VEKTable->Edit();
            layout_.ReadBuffer(*VEKTable, buffer);
            return 0;
        } catch (...) {
            LogSwallowed("ReadToBuffer", TableName);
            return 1;
        }
    }

    // See WriteFromBufferMode. A failed append is cancelled, so no stored row
    // is touched; a failed write of a row in edit leaves it to the caller.
    int WriteFromBuffer(const Buffer& buffer, int mode) {
        try {
            if (mode == WriteAppend)
                VEKTable->Append();
            layout_.WriteBuffer(*VEKTable, buffer);
            if (mode != WriteOnly)
                VEKTable->Post();
            return 0;
        } catch (...) {
            LogSwallowed("WriteFromBuffer", TableName);
            if (mode == WriteAppend) {
                try {
                    VEKTable->Cancel();
                } catch (...) {
                    // The failed append is logged above; an unposted new row
                    // is never stored, so a failed cancel loses nothing.
                }
            }
            return 1;
        }
    }

    const Layout& layout() const { return layout_; }

protected:
    static Record& RecordOf(DA3OrvelObj* object) {
        auto* record = dynamic_cast<Record*>(object);
        if (!record)
            throw std::invalid_argument("record object of another table");
        return *record;
    }

    const Layout& layout_;
    OlderTableNames names_;
};

} // namespace orvel
