// dealgen: makes and checks the deal files every game is dealt from.
//
//   dealgen generate --draw 1|3 --count N [--seed S] --out FILE
//   dealgen verify FILE --draw 1|3
//
// A deal file holds pairs of lines (deal line, solution line), each line ended by "\r\n".

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "engine/Random.h"
#include "engine/Solitaire.h"
#include "engine/SolutionVerifier.h"

namespace {

using SolitaireEngine::Solitaire;

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

// Writes next to the target and renames over it, so a cut-off run never leaves half a file.
bool WriteFileAtomically(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

int Generate(int draw, int count, std::optional<std::uint64_t> seed, const std::string& out) {
    const bool oneCard = draw == 1;
    SolitaireEngine::Utility::Random seeds(
        seed.value_or(SolitaireEngine::Utility::Random::ClockSeed()));
    std::string text;
    long long attempts = 0;
    long long length = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const Solitaire game(true, oneCard, seeds.Next());
        attempts += game.GeneratorAttempts();
        length +=
            SolitaireEngine::VerifySolution(game.GetStartingCards(), game.GetSolution(), oneCard)
                .length;
        text += CalendarParser::DeckLine(game.GetStartingCards()) + "\r\n";
        text += CalendarParser::SolutionLine(game.GetSolution()) + "\r\n";
        if ((i + 1) % 500 == 0) std::cerr << "  " << (i + 1) << " of " << count << " deals\n";
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WriteFileAtomically(out, text)) {
        std::cerr << "error: cannot write " << out << "\n";
        return 1;
    }
    std::printf(
        "%d deals (draw %d) written to %s in %.2f s: %.2f attempts a deal, mean solution %.1f\n",
        count, draw, out.c_str(), seconds, count ? double(attempts) / count : 0.0,
        count ? double(length) / count : 0.0);
    return 0;
}

int Verify(const std::string& path, int draw) {
    constexpr int kShownFailures = 20;
    std::string text;
    if (!ReadFile(path, text)) {
        std::cerr << "error: cannot read " << path << "\n";
        return 2;
    }
    const SolutionAsset asset(text);
    int passed = 0;
    int failed = 0;
    for (int k = 0; k < asset.Count(); ++k) {
        const auto pair = asset.At(k);
        auto deck = CalendarParser::DeckParse(pair[0]);
        auto solution = CalendarParser::SolutionCommandsParse(pair[1]);
        std::string error;
        if (!deck) {
            error = "deal line: " + deck.error();
        } else if (!solution) {
            error = "solution line: " + solution.error();
        } else {
            const auto report = SolitaireEngine::VerifySolution(std::move(deck).value(),
                                                                solution.value(), draw == 1);
            error = report.error;
        }
        if (error.empty()) {
            ++passed;
            continue;
        }
        if (++failed <= kShownFailures)
            std::cerr << path << ": pair " << (k + 1) << ": " << error << "\n";
    }
    if (failed > kShownFailures)
        std::cerr << path << ": ... and " << (failed - kShownFailures) << " more failing pairs\n";
    if (asset.LineCount() % 2 != 0) {
        ++failed;
        std::cerr << path << ": the last line has no partner\n";
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes and checks the deal files of the solitaire game."};
    app.require_subcommand(1);

    int draw = 1;
    int count = 0;
    std::optional<std::uint64_t> seed;
    std::string out;
    auto* generate =
        app.add_subcommand("generate", "Write COUNT winnable deals with their solutions");
    generate->add_option("--draw", draw, "Cards per draw")
        ->required()
        ->check(CLI::IsMember({1, 3}));
    generate->add_option("--count", count, "Number of deals")
        ->required()
        ->check(CLI::PositiveNumber);
    generate->add_option("--seed", seed, "Seed for a reproducible file");
    generate->add_option("--out", out, "Deal file to write")->required();

    std::string file;
    int verifyDraw = 1;
    auto* verify = app.add_subcommand("verify", "Replay every stored solution and check it wins");
    verify->add_option("FILE", file, "Deal file")->required();
    verify->add_option("--draw", verifyDraw, "Cards per draw")
        ->required()
        ->check(CLI::IsMember({1, 3}));

    CLI11_PARSE(app, argc, argv);
    if (*generate) return Generate(draw, count, seed, out);
    return Verify(file, verifyDraw);
}
