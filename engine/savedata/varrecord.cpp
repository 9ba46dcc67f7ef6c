/*
 * Copies script variables into plain records for saving and builds list items from such records
 * again. RecordOf and RecordsOf call each other, so nested lists are copied to their full depth in
 * list order, and AddRecords recurses the same way.
 */
#include "engine/savedata/varrecord.h"

#include <cstring>

VarRecord RecordOf(const NamedItem& item) {
    VarRecord r;
    r.name = item.Name();
    r.type = item.type;
    if (item.type == kTypeInt) r.word = item.Int();
    else if (item.type == kTypeReal) {
        // The float's bits are kept as they are, so 1.0 is stored as 0x3F800000.
        float f = item.Real();
        std::memcpy(&r.word, &f, 4);
    } else if (item.type == kTypeString) r.text = item.Str();
    else if (item.type == kTypeList && item.List()) r.elements = RecordsOf(*item.List());
    return r;
}

std::vector<VarRecord> RecordsOf(const NamedList& list) {
    std::vector<VarRecord> out;
    out.reserve(list.Count());
    for (const NamedItem* i = list.Head(); i; i = i->next) out.push_back(RecordOf(*i));
    return out;
}

// Items added before a failure stay in `list`.
bool AddRecords(NamedList& list, const std::vector<VarRecord>& records) {
    for (const VarRecord& r : records) {
        NamedItem* item = nullptr;
        switch (r.type) {
        case kTypeInt: item = list.AddInt(r.name, r.word); break;
        case kTypeReal: {
            float f;
            std::memcpy(&f, &r.word, 4);
            item = list.AddReal(r.name, f);
            break;
        }
        case kTypeString: item = list.AddString(r.name, r.text); break;
        case kTypeList:
            item = list.AddList(r.name);
            if (item && !AddRecords(*item->List(), r.elements)) return false;
            break;
        // Any other type keeps only its name and type character.
        default: item = list.AddItem(r.name, r.type, nullptr, 0); break;
        }
        if (!item) return false;
    }
    return true;
}
