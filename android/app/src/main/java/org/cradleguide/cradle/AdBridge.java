package org.cradleguide.cradle;

import android.app.Activity;
import android.util.Log;
import android.util.TypedValue;
import android.view.Gravity;
import android.view.ViewGroup;
import android.view.ViewParent;
import android.widget.FrameLayout;

import com.google.android.gms.ads.AdError;
import com.google.android.gms.ads.AdRequest;
import com.google.android.gms.ads.AdSize;
import com.google.android.gms.ads.AdView;
import com.google.android.gms.ads.FullScreenContentCallback;
import com.google.android.gms.ads.LoadAdError;
import com.google.android.gms.ads.MobileAds;
import com.google.android.gms.ads.interstitial.InterstitialAd;
import com.google.android.gms.ads.interstitial.InterstitialAdLoadCallback;

import java.util.HashMap;
import java.util.Map;

/**
 * The ad network's SDK as the native app uses it (runtime/sdl/platform/android_ad_sdk.cpp makes one and
 * calls it). The native calls come from the app's own thread and return at once: the SDK wants
 * its views and loads on the UI thread, so each call posts its work there. Whether an
 * interstitial has loaded is kept in a flag the native side reads; it never waits.
 */
public final class AdBridge {
    private static final String TAG = "cradle";

    private final Activity activity;
    private final String bannerUnit;
    private final String interstitialUnit;

    // Touched on the UI thread only.
    private final Map<String, AdView> banners = new HashMap<>();
    private InterstitialAd interstitial;
    private boolean loading;

    // Set on the UI thread once an interstitial has loaded, cleared by showInterstitial() on the
    // app's thread, so that a second ask in the same frame already hears "not ready".
    private volatile boolean ready;

    public AdBridge(Activity activity, String bannerUnit, String interstitialUnit) {
        this.activity = activity;
        this.bannerUnit = bannerUnit;
        this.interstitialUnit = interstitialUnit;
        // The SDK asks for its start on a background thread; loads asked for before it has
        // finished wait inside the SDK.
        new Thread(() -> MobileAds.initialize(activity, status -> Log.i(TAG, "ads: started")),
                "cradle-ads-start").start();
    }

    /**
     * Shows a banner of the given size at the bottom centre, margin above the screen's lower
     * edge (or above the navigation bar, where the app draws behind it). One banner per name: a
     * repeated request with the same size moves it, a new size replaces it.
     */
    public void showBanner(int widthDp, int heightDp, int marginDp, String name) {
        activity.runOnUiThread(() -> {
            AdView view = banners.get(name);
            if (view != null) {
                AdSize size = view.getAdSize();
                if (size == null || size.getWidth() != widthDp || size.getHeight() != heightDp) {
                    remove(view);
                    banners.remove(name);
                    view = null;
                }
            }
            // The margin asked for rides on the view, for the insets listener to add to.
            final int margin = pixels(marginDp);
            if (view != null) {
                view.setTag(margin);
                view.requestApplyInsets();
                return;
            }
            FrameLayout.LayoutParams place = new FrameLayout.LayoutParams(
                    ViewGroup.LayoutParams.WRAP_CONTENT, ViewGroup.LayoutParams.WRAP_CONTENT,
                    Gravity.BOTTOM | Gravity.CENTER_HORIZONTAL);
            place.bottomMargin = margin;
            view = new AdView(activity);
            view.setTag(margin);
            view.setAdSize(new AdSize(widthDp, heightDp));
            view.setAdUnitId(bannerUnit);
            view.setOnApplyWindowInsetsListener((v, insets) -> {
                FrameLayout.LayoutParams now = (FrameLayout.LayoutParams) v.getLayoutParams();
                now.bottomMargin = (Integer) v.getTag() + insets.getSystemWindowInsetBottom();
                v.setLayoutParams(now);
                return insets;
            });
            // Above SDL's surface, in the activity's content frame.
            activity.addContentView(view, place);
            banners.put(name, view);
            view.loadAd(new AdRequest.Builder().build());
        });
    }

    /** Starts loading an interstitial; one loaded or loading already is kept. */
    public void requestInterstitial() {
        activity.runOnUiThread(() -> {
            if (interstitial != null || loading) return;
            loading = true;
            InterstitialAd.load(activity, interstitialUnit, new AdRequest.Builder().build(),
                    new InterstitialAdLoadCallback() {
                        @Override
                        public void onAdLoaded(InterstitialAd ad) {
                            loading = false;
                            interstitial = ad;
                            ready = true;
                        }

                        @Override
                        public void onAdFailedToLoad(LoadAdError error) {
                            // The slot is empty again: the next request starts afresh.
                            loading = false;
                            Log.w(TAG, "ads: interstitial did not load: " + error.getMessage());
                        }
                    });
        });
    }

    public boolean isInterstitialReady() {
        return ready;
    }

    /** Shows the loaded interstitial over the app; does nothing when none has loaded. */
    public void showInterstitial() {
        if (!ready) return;
        ready = false;
        activity.runOnUiThread(() -> {
            InterstitialAd ad = interstitial;
            interstitial = null;
            if (ad == null) return;
            ad.setFullScreenContentCallback(new FullScreenContentCallback() {
                @Override
                public void onAdFailedToShowFullScreenContent(AdError error) {
                    Log.w(TAG, "ads: interstitial did not show: " + error.getMessage());
                }
            });
            ad.show(activity);
        });
    }

    private void remove(AdView view) {
        ViewParent parent = view.getParent();
        if (parent instanceof ViewGroup) ((ViewGroup) parent).removeView(view);
        view.destroy();
    }

    private int pixels(int dp) {
        return Math.round(TypedValue.applyDimension(TypedValue.COMPLEX_UNIT_DIP, dp,
                activity.getResources().getDisplayMetrics()));
    }
}
