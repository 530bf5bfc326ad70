/*
 * Decides on a worker thread whether the current table can be won and keeps the answers by table.
 * Watch turns the table into a key, then either applies a stored answer or leaves one request for
 * Work, which solves it and queues the result for a later Watch to collect. The key, depth, path
 * and stored answers belong to the main thread; the request, the answer queue and quit_ pass
 * between threads under mutex_. stop_ is atomic because the solver reads it without the lock.
 */
#include "match/WinnableWatch.h"

#include "engine/Logic.h"
#include "engine/SearchSolver.h"

namespace ManagerUtils {

namespace {
// Tables remembered for undo; a deal rarely goes deeper, and a table is a few hundred bytes.
constexpr std::size_t kKnownTables = 4096;
}  // namespace

// worker_ is declared last in the class, so the mutex, the condition variable and the flags exist
// before Work first touches them.
WinnableWatch::WinnableWatch(std::int64_t budgetStates, std::function<void()> answered)
    : budgetStates_(budgetStates), answered_(std::move(answered)), worker_([this] { Work(); }) {}

WinnableWatch::~WinnableWatch() {
    {
        // Work clears stop_ under this lock, and only after seeing quit_ unset, so it cannot erase
        // the stop set here and search on while join waits.
        std::lock_guard lock(mutex_);
        quit_ = true;
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

const char* WinnableWatch::Name(Answer answer) {
    switch (answer) {
        case Answer::Yes:
            return "yes";
        case Answer::No:
            return "no";
        default:
            return "unknown";
    }
}

std::optional<SolitaireEngine::ContractCommand> WinnableWatch::FirstHint(
    const std::vector<SolitaireEngine::ContractCommand>& line, int stockCard) {
    using State = SolitaireEngine::ContractCommand::State;
    for (const auto& step : line) {
        // A line of TurnCard, then Move, yields the Move; any action other than these three
        // becomes the draw hint.
        if (step.action == State::TurnCard || step.action == State::Nothing) continue;
        if (step.action == State::Move) return step;
        return SolitaireEngine::ContractCommand(State::ShiftDeckOnece,
                                                stockCard != SolitaireEngine::Data::NULL_CARD
                                                    ? stockCard
                                                    : SolitaireEngine::Logic::DECK_STACK_HOLDER);
    }
    return std::nullopt;
}

// Draw mode and recycle limit lead the key because they can change the answer for the same layout.
// Each card adds one byte holding id and face: id 5 gives 11 face up and 10 face down.
std::string WinnableWatch::KeyOf(const SolitaireEngine::Data& table, bool isOneCardSet,
                                 int recycleLimit) {
    std::string key;
    key.reserve(80);
    key.push_back(isOneCardSet ? '1' : '3');
    key.push_back(static_cast<char>(recycleLimit + 2));
    for (const auto& pile : table.GetHolder()) {
        key.push_back('|');
        for (const auto& card : pile.element)
            key.push_back(static_cast<char>(card.id * 2 + (card.isOpened ? 1 : 0)));
    }
    return key;
}

bool WinnableWatch::Watch(const SolitaireEngine::Data& table, std::size_t depth, bool isOneCardSet,
                          int recycleLimit, std::optional<std::uint64_t> revision) {
    const Answer before = current_;
    const bool wasSearching = Searching();
    std::optional<Seen> seen;
    if (revision) seen = Seen{*revision, isOneCardSet, recycleLimit};
    // After Reset key_ is empty, so even a repeated revision reads the table again.
    const bool unchanged = seen && seen == seen_ && !key_.empty();
    seen_ = seen;
    std::string key = unchanged ? std::string() : KeyOf(table, isOneCardSet, recycleLimit);
    bool moved = false;
    if (!unchanged && key != key_) {
        moved = true;
        key_ = std::move(key);
        depth_ = depth;
        // Going from depth 5 back to 3 cuts the path to four entries, keeping 0 to 2; a jump
        // forward fills the gap with Unknown. Entry `depth` is then overwritten, as it may
        // describe another table.
        path_.resize(depth + 1, Answer::Unknown);
        path_[depth] = Answer::Unknown;
        current_ = Answer::Unknown;
        solution_.clear();
        pending_ = false;
        if (const auto found = known_.find(key_); found != known_.end()) {
            Apply(found->second);
        } else {
            pending_ = true;
            {
                std::lock_guard lock(mutex_);
                // Replaces a request not yet taken, so only the newest table waits for the worker.
                request_ = Request{key_, table, isOneCardSet, recycleLimit};
                stop_ = true;
            }
            wake_.notify_one();
        }
    }
    std::vector<std::pair<std::string, Known>> answers;
    // When the worker holds the lock the answers simply stay queued for the next call.
    if (std::unique_lock lock(mutex_, std::try_to_lock); lock && !answers_.empty())
        answers.swap(answers_);
    for (auto& [answerKey, known] : answers) {
        // The budget ran out: waiting ends, but nothing is stored, so coming back to this table
        // later searches it again.
        if (known.answer == Answer::Unknown) {
            if (answerKey == key_) pending_ = false;
            continue;
        }
        if (known_.size() >= kKnownTables) known_.clear();
        // Must come before the move below, which empties `known`.
        if (answerKey == key_) Apply(known);
        known_[answerKey] = std::move(known);
    }
    return moved || before != current_ || wasSearching != Searching();
}

void WinnableWatch::Apply(const Known& known) {
    current_ = known.answer;
    solution_ = known.solution;
    pending_ = false;
    if (depth_ < path_.size()) path_[depth_] = current_;
}

void WinnableWatch::Reset() {
    known_.clear();
    path_.clear();
    key_.clear();
    seen_.reset();
    current_ = Answer::Unknown;
    solution_.clear();
    pending_ = false;
    // A search that finishes despite the stop may still queue its answer afterwards; it is filed
    // under its own table's key, so it cannot be taken for the new deal's.
    std::lock_guard lock(mutex_);
    request_.reset();
    answers_.clear();
    stop_ = true;
}

std::optional<std::size_t> WinnableWatch::UndosToWinnable() const {
    // Walks back from the current depth to the nearest Yes: with Yes, Yes, No, No at depth 3 it
    // stops at k = 1 and returns 2. The min covers an empty path after Reset.
    for (std::size_t k = std::min(depth_ + 1, path_.size()); k-- > 0;)
        if (path_[k] == Answer::Yes) return depth_ - k;
    return std::nullopt;
}

void WinnableWatch::Work() {
    while (true) {
        Request request{{}, SolitaireEngine::Data(SolitaireEngine::Data::Holder{}), true, 0};
        {
            std::unique_lock lock(mutex_);
            // The condition also catches a request posted during the previous search, when nobody
            // was waiting for the notification.
            wake_.wait(lock, [this] { return quit_ || request_.has_value(); });
            if (quit_) return;
            request = std::move(*request_);
            request_.reset();
            stop_ = false;
        }
        SolitaireEngine::SolveBudget budget;
        budget.recycleLimit = request.recycleLimit;
        budget.maxStates = budgetStates_;
        const auto result = SolitaireEngine::SearchSolver::Solve(
            request.table, request.isOneCardSet, budget, &stop_);
        Known known;
        // A search stopped for a newer table says nothing; one that finished all the same, or ran
        // out of budget, is reported: its table is kept for an undo back to it, and the caller
        // stops waiting for it.
        if (stop_ && result.verdict == SolitaireEngine::SolveVerdict::Unknown) continue;
        if (result.verdict == SolitaireEngine::SolveVerdict::Winnable) {
            known.answer = Answer::Yes;
            known.solution = result.solution;
        } else if (result.verdict == SolitaireEngine::SolveVerdict::Impossible) {
            known.answer = Answer::No;
        }
        {
            std::lock_guard lock(mutex_);
            answers_.emplace_back(std::move(request.key), std::move(known));
        }
        // Called with the mutex released, so a Watch it triggers can take the lock.
        if (answered_) answered_();
    }
}

}  // namespace ManagerUtils
