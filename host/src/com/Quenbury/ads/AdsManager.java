package com.Quenbury.ads;

import com.Quenbury.desktop.Desktop;
import java.time.Duration;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/**
 * No ad network is connected: an interstitial is a line in the log and a sandbox card that the game shows for as long
 * as an advertisement would, and a video is a short wait.
 */
public final class AdsManager {
    private static final Duration VIDEO_LENGTH = Duration.ofMillis(1500);

    private static final Set<String> CACHED = ConcurrentHashMap.newKeySet();

    private AdsManager() {}

    static native void onCompleteRewardedVideo();

    static native void onShowSandboxAd(String location);

    public static void CacheAds(String partner, String interstitialLocations, String rewardedLocations) {
        for (String location : (interstitialLocations + rewardedLocations).split(","))
            CACHED.add(key(partner, location));
    }

    public static boolean CanShowAds(String partner, String location) {
        return CACHED.contains(key(partner, location));
    }

    public static void ShowAds(String partner, String location) {
        Desktop.log("interstitial", partner, location);
        onShowSandboxAd(location);
    }

    public static boolean CanShowRewardAds(String partner, String location) {
        return CanShowAds(partner, location);
    }

    public static void ShowRewardAds(String partner, String location) {
        Desktop.log("video", partner, location);
        Desktop.later(VIDEO_LENGTH, AdsManager::onCompleteRewardedVideo);
    }

    private static String key(String partner, String location) {
        return partner + "/" + location;
    }
}
