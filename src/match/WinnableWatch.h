#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/ContractCommand.h"
#include "engine/Data.h"

namespace ManagerUtils {

// Knows, after each move, whether the deal can still be won from the table as it stands.
//
// The main thread hands over the engine's table once a frame (Watch, cheap while the table
// does not change); a worker thread of its own runs the complete solver on a copy and the
// answer is picked up by a later Watch. The main thread never waits on the worker: it only
// takes a lock the worker holds while it swaps a request or an answer in. A newer table stops
// the search of an older one. Answers are kept by table, so an undo back to a table already
// searched knows its answer at once.
//
// Main thread only, but for the worker it owns; the destructor stops and joins it.
class WinnableWatch {
public:
    enum class Answer { Unknown, Yes, No };

    // `budgetStates` bounds one search; beyond it the answer stays Unknown. A bound in
    // positions rather than time gives the same answer on a slow or busy machine; a million
    // takes about a second here and some 40 MB while it runs.
    // `answered` runs on the worker each time an answer is ready to be picked up (the game
    // pokes its frame loop awake with it, so nothing polls while a search runs); may be empty.
    explicit WinnableWatch(std::int64_t budgetStates = 1000000,
                           std::function<void()> answered = {});
    ~WinnableWatch();
    WinnableWatch(const WinnableWatch&) = delete;
    WinnableWatch& operator=(const WinnableWatch&) = delete;

    // Looks at the table reached after `depth` undoable steps of the deal. True when what the
    // watch knows about the current table has changed since the last call. `revision`, when
    // given, counts the changes of the table: a call with the revision, draw mode and recycle
    // limit of the last one takes the table as unchanged without reading it, and only picks
    // up the answers that came in.
    bool Watch(const SolitaireEngine::Data& table, std::size_t depth, bool isOneCardSet,
               int recycleLimit, std::optional<std::uint64_t> revision = std::nullopt);
    // Forgets every answer (a new deal).
    void Reset();

    Answer Current() const { return current_; }
    // A winning line from the current table, in the stored solutions' form; empty unless Yes.
    const std::vector<SolitaireEngine::ContractCommand>& Solution() const { return solution_; }
    // How many undos bring back a table known to be winnable; nullopt when none is known.
    std::optional<std::size_t> UndosToWinnable() const;
    // A search for the current table is still running.
    bool Searching() const { return current_ == Answer::Unknown && pending_; }

    // "yes", "no" or "unknown".
    static const char* Name(Answer answer);
    // The hint for the first step of a winning line: its first move (a turn goes with the move
    // that uncovers the card), or for a draw or a recycle a draw hint on `stockCard`, the stock
    // card to point at (or the stock pile when it is empty). Nothing for an empty line.
    static std::optional<SolitaireEngine::ContractCommand> FirstHint(
        const std::vector<SolitaireEngine::ContractCommand>& line, int stockCard);

private:
    struct Known {
        Answer answer = Answer::Unknown;
        std::vector<SolitaireEngine::ContractCommand> solution;
    };
    static std::string KeyOf(const SolitaireEngine::Data& table, bool isOneCardSet,
                             int recycleLimit);
    void Work();
    void Apply(const Known& known);

    std::int64_t budgetStates_;
    std::function<void()> answered_;
    std::string key_;
    // What the key was built from, when the caller counts its table's changes.
    struct Seen {
        std::uint64_t revision;
        bool isOneCardSet;
        int recycleLimit;
        bool operator==(const Seen&) const = default;
    };
    std::optional<Seen> seen_;
    std::size_t depth_ = 0;
    Answer current_ = Answer::Unknown;
    std::vector<SolitaireEngine::ContractCommand> solution_;
    bool pending_ = false;
    // The answer at each depth of the steps that lead to the current table.
    std::vector<Answer> path_;
    std::unordered_map<std::string, Known> known_;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    struct Request {
        std::string key;
        SolitaireEngine::Data table;
        bool isOneCardSet;
        int recycleLimit;
    };
    std::optional<Request> request_;
    std::vector<std::pair<std::string, Known>> answers_;
    bool quit_ = false;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace ManagerUtils
