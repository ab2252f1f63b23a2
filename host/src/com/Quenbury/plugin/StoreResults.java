package com.Quenbury.plugin;

/** A store's way back into the core, from any thread. A map is an array of keys and values in turn. */
final class StoreResults {
    static final int SUCCESS = 0;
    static final int FAILURE = 1;
    static final int CANCELLED = 2;

    private StoreResults() {}

    static native void onPayResult(int code, String message, String transactionId, String text, String[] info);
    static native void onRequestProductsResult(int code, String[][] products);
    static native void onActivateNonConsumableProduct(int code, String productId);
}
