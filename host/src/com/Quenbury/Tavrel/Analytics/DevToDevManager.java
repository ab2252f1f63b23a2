package com.Quenbury.Tavrel.Analytics;

import com.Quenbury.desktop.Desktop;
import java.util.stream.Collectors;
import java.util.stream.IntStream;

/** Progress analytics, written to the log. */
public final class DevToDevManager {
    private DevToDevManager() {}

    public static void AnalyticsReportLevelStart(String level) {
        Desktop.log("level start", level);
    }

    public static void AnalyticsReportLevelEnd(
            String level, boolean win, String[] spentNames, int[] spentCounts, String[] resultNames, int[] results) {
        Desktop.log(
                "level end", level, win ? "won" : "lost", pairs(spentNames, spentCounts), pairs(resultNames, results));
    }

    public static void AnalyticsReportLevelUnlocked(int level, String[] names, int[] counts) {
        Desktop.log("level unlocked", level, pairs(names, counts));
    }

    public static void AnalyticsReportCurrencyAccrual(String currency, int count, boolean purchased) {
        Desktop.log("currency", currency, count, purchased ? "purchased" : "earned");
    }

    private static String pairs(String[] names, int[] values) {
        return IntStream.range(0, names.length)
                .mapToObj(i -> names[i] + "=" + values[i])
                .collect(Collectors.joining(" "));
    }
}
