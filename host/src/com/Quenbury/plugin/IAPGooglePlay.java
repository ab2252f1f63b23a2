package com.Quenbury.plugin;

import com.Quenbury.desktop.Desktop;
import java.time.Duration;
import java.util.Arrays;
import java.util.List;
import java.util.UUID;

/** A sandbox store: every product is free and every purchase succeeds. It remembers the one that is bought for good. */
public final class IAPGooglePlay {
    private static final String NON_CONSUMABLE_SUFFIX = ".adsoff";
    private static final String OWNED_PRODUCT = "store-owned";
    private static final Duration ANSWER_TIME = Duration.ofMillis(300);

    private static volatile boolean debug;

    private IAPGooglePlay() {}

    /** A sandbox has no receipts to check with it. */
    public static void configDeveloperInfo(String info) {}

    public static void setDebugMode(boolean on) {
        debug = on;
    }

    public static void getInventories(String commaSeparatedIds) {
        List<String> ids = Arrays.stream(commaSeparatedIds.split(",")).filter(id -> !id.isEmpty()).toList();
        Desktop.later(ANSWER_TIME, () -> {
            StoreResults.onRequestProductsResult(
                    StoreResults.SUCCESS, ids.stream().map(IAPGooglePlay::describe).toArray(String[][] ::new));
            Desktop.recall(OWNED_PRODUCT)
                    .filter(ids::contains)
                    .ifPresent(id -> StoreResults.onActivateNonConsumableProduct(StoreResults.SUCCESS, id));
        });
    }

    public static void payForProduct(String[] info) {
        int key = Arrays.asList(info).indexOf("IAPId");
        Desktop.later(ANSWER_TIME, () -> {
            if (key < 0) {
                StoreResults.onPayResult(StoreResults.FAILURE, "no product was named", "", "", info);
                return;
            }
            String productId = info[key + 1];
            if (debug)
                Desktop.log("purchase", productId);
            if (productId.endsWith(NON_CONSUMABLE_SUFFIX))
                Desktop.remember(OWNED_PRODUCT, productId);
            StoreResults.onPayResult(StoreResults.SUCCESS, "", "sandbox-" + UUID.randomUUID(), "", info);
        });
    }

    private static String[] describe(String id) {
        return new String[] {"productId", id, "productName", id, "productLocalPrice", "Free", "productPrice", "0"};
    }
}
