#include "calendar/StatsChart.h"

#include <algorithm>

#include "platform/text/Translate.h"

void StatsChart::Show(const std::vector<Shell::StatsHistory::Day>& days) {
    int most = 0;
    for (const auto& d : days)
        most = std::max({most, d.played, d.won});
    heights_.clear();
    const std::size_t n = std::min(days.size(), columns.size());
    auto set = [](const Platform::Handle<Platform::UI::RectTransform>& bar, float h) {
        if (Platform::UI::RectTransform* rt = bar.Get()) rt->SetSizeDelta({rt->sizeDelta().x, h});
    };
    for (std::size_t i = 0; i < n; ++i) {
        // A day counts its wins among its deals, but a win of a deal started the day before
        // can make won exceed played; the won bar then stands in front at its own height.
        const float played = most == 0 ? 0 : barHeight * days[i].played / most;
        const float won = most == 0 ? 0 : barHeight * days[i].won / most;
        set(columns[i].played, played);
        set(columns[i].won, won);
        heights_.emplace_back(played, won);
    }
    if (Platform::UI::Text* t = scaleText.Get())
        t->text = most == 0 ? _("No deals in the last 30 days")
                            : Platform::Translate::Format(_("Busiest day: {}"), most);
}
