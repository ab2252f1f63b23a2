package com.Quenbury.plugin;

import com.Quenbury.desktop.Desktop;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.time.Duration;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Properties;
import java.util.UUID;

/**
 * A sandbox store that takes no money. It sells what its catalogue lists, at the catalogue's prices, and keeps a
 * purchase pending until the core has finished it, so that a purchase whose goods were never stored is reported
 * again at the next start. VELMORA_STORE_ANSWER set to "cancel" or "fail" ends every payment so instead.
 */
public final class IAPGooglePlay {
    private static final String NON_CONSUMABLE_SUFFIX = ".adsoff";
    private static final String OWNED_PRODUCT = "store-owned";
    // One file, written in one step, so that a crash leaves a purchase either made or not.
    private static final String PURCHASES = "store-purchases";
    private static final String PENDING = "pending";
    private static final String FINISHED = "finished";
    private static final Duration ANSWER_TIME = Duration.ofMillis(300);
    private static final Properties CATALOGUE = catalogue();

    private static volatile boolean debug;

    private IAPGooglePlay() {}

    /** A sandbox has no receipts to check with it. */
    public static void configDeveloperInfo(String info) {}

    public static void setDebugMode(boolean on) {
        debug = on;
    }

    /** Reports the listed products, then every purchase that is not finished, then what is owned for good. */
    public static void getInventories(String commaSeparatedIds) {
        List<String> ids = Arrays.stream(commaSeparatedIds.split(",")).filter(CATALOGUE::containsKey).toList();
        Desktop.later(ANSWER_TIME, () -> {
            StoreResults.onRequestProductsResult(
                    StoreResults.SUCCESS, ids.stream().map(IAPGooglePlay::describe).toArray(String[][] ::new));
            for (String[] purchase : purchases()) {
                if (purchase[2].equals(PENDING))
                    StoreResults.onPayResult(StoreResults.SUCCESS, "", purchase[0], "", info(purchase[1]));
            }
            restoreCompletedTransactions("");
        });
    }

    public static void restoreCompletedTransactions(String unused) {
        Desktop.recall(OWNED_PRODUCT)
                .filter(CATALOGUE::containsKey)
                .ifPresent(id -> StoreResults.onActivateNonConsumableProduct(StoreResults.SUCCESS, id));
    }

    public static void payForProduct(String[] info) {
        int key = Arrays.asList(info).indexOf("IAPId");
        String productId = key >= 0 && key + 1 < info.length ? info[key + 1] : "";
        String answer = Desktop.setting("VELMORA_STORE_ANSWER").orElse("pay");
        Desktop.later(ANSWER_TIME, () -> {
            if (answer.equals("cancel")) {
                StoreResults.onPayResult(StoreResults.CANCELLED, "cancelled by the player", "", "", info);
            } else if (answer.equals("fail") || !CATALOGUE.containsKey(productId)) {
                StoreResults.onPayResult(StoreResults.FAILURE, "the payment was declined", "", "", info);
            } else {
                String transactionId = record(productId);
                if (debug)
                    Desktop.log("purchase", productId, transactionId);
                StoreResults.onPayResult(StoreResults.SUCCESS, "", transactionId, "", info(productId));
            }
        });
    }

    /** The core has stored the goods of that purchase. */
    public static void finishPurchase(String transactionId) {
        synchronized (IAPGooglePlay.class) {
            List<String[]> purchases = purchases();
            for (String[] purchase : purchases) {
                if (purchase[0].equals(transactionId))
                    purchase[2] = FINISHED;
            }
            write(purchases);
        }
    }

    private static synchronized String record(String productId) {
        List<String[]> purchases = purchases();
        String transactionId = "sandbox-" + UUID.randomUUID();
        purchases.add(new String[] {transactionId, productId, PENDING});
        write(purchases);
        if (productId.endsWith(NON_CONSUMABLE_SUFFIX))
            Desktop.remember(OWNED_PRODUCT, productId);
        return transactionId;
    }

    private static List<String[]> purchases() {
        List<String[]> purchases = new ArrayList<>();
        for (String line : Desktop.recall(PURCHASES).orElse("").split("\n")) {
            String[] fields = line.split(" ");
            if (fields.length == 3)
                purchases.add(fields);
        }
        return purchases;
    }

    private static void write(List<String[]> purchases) {
        StringBuilder text = new StringBuilder();
        for (String[] purchase : purchases) text.append(String.join(" ", purchase)).append('\n');
        Desktop.rememberAtOnce(PURCHASES, text.toString());
    }

    private static String[] info(String productId) {
        return new String[] {"IAPId", productId};
    }

    private static String[] describe(String id) {
        String price = CATALOGUE.getProperty(id);
        return new String[] {"productId", id, "productName", id, "productLocalPrice", price, "productPrice", price};
    }

    private static Properties catalogue() {
        Properties products = new Properties();
        try (InputStream stream = IAPGooglePlay.class.getResourceAsStream("store-products.properties")) {
            if (stream != null)
                products.load(new InputStreamReader(stream, StandardCharsets.UTF_8));
        } catch (IOException error) {
            System.err.println("The sandbox store has no catalogue: " + error);
        }
        return products;
    }
}
