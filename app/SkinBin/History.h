// SkinBin::HistoryAgent: the viewing history behind the history list, newest first, held in
// memory only. Source changes enter it after 5 s (a source left sooner never appears, and of
// quick changes only the last stays); tunes enter it at once.
#pragma once

#include "app/Common/Structures.h"
#include "kit/units/Core/Timer.h"

namespace SkinBin {

// History kinds.
inline constexpr int32_t kHistoryRF1 = 0;
inline constexpr int32_t kHistoryNonRF = 1;
inline constexpr int32_t kHistoryPhoto = 2;
inline constexpr int32_t kHistoryMusic = 3;
inline constexpr int32_t kHistoryCEC = 4;
inline constexpr int32_t kHistoryRF2 = 5;

class HistoryAgent : public Structures::DuLinkList {
    JQ_CLASS(HistoryAgent, Structures::DuLinkList)
public:
    static constexpr int32_t kMaxEntries = 32;
    static constexpr int32_t kDelayMs = 5000;

    HistoryAgent(XObject* owner, intptr_t arg);
    void ReInit() override;
    void Mark() override;

    bool CompareData(XObject* nodeData, XObject* data) override { return MatchCriteria(nodeData, data); }
    // Visit1 drops an entry matching arg, Visit2 an RF entry whose cable flag is arg's value,
    // Visit3 an entry of arg's kind (arg a Structures::RefInt for 2 and 3).
    void Visit1(XObject* arg, Structures::DuLinkNode* node) override;
    void Visit2(XObject* arg, Structures::DuLinkNode* node) override;
    void Visit3(XObject* arg, Structures::DuLinkNode* node) override;
    bool MatchCriteria(XObject* nodeData, XObject* criteria) override;

    void AddHistory(Structures::HistoryInfo* entry, bool delayed);
    void InsertHistory(Structures::HistoryInfo* entry);
    // Inserts the pending entry, if any (the delay timer's trigger).
    void InsertHistorySlot(XObject* sender = nullptr);
    int32_t GetHistoryNum() const { return Length(); }
    // Entry n counted from 1, or null.
    Structures::HistoryInfo* GetHistory(int32_t n) const;
    void DeleteHistory(Structures::HistoryInfo* entry);
    void DeleteAllHistory();
    void DeleteSourceHistory(int32_t sourceId);
    void DeleteSourceHistoryByType(int32_t kind);
    void DeleteRFChannelHistory(bool cable);

    Structures::HistoryInfo* Pending() const { return pending_; }

private:
    void VisitWith(int32_t value, int32_t which);

    Core::Timer timer_{this, 0};
    Structures::HistoryInfo* pending_ = nullptr;
};

} // namespace SkinBin
