package org.cradleguide.cradle;

import android.os.Build;
import android.view.accessibility.AccessibilityNodeInfo;
import android.view.accessibility.AccessibilityNodeInfo.CollectionInfo;
import android.view.accessibility.AccessibilityNodeInfo.CollectionItemInfo;

/**
 * How a semantics node's role reads to Android's screen readers: the widget class that gives
 * TalkBack its word for it ("button", "edit box", "heading"), and where its name and value go.
 * The roles are runtime/semantics' role_name()s.
 */
final class ReaderRoles {
    private ReaderRoles() {}

    static String className(String role) {
        switch (role) {
            case "button":
                return "android.widget.Button";
            case "toggle":
                return "android.widget.ToggleButton";
            case "textfield":
                return "android.widget.EditText";
            case "image":
                return "android.widget.ImageView";
            case "list":
                return "android.widget.ListView";
            case "scrollregion":
                return "android.widget.ScrollView";
            case "heading":
            case "text":
            case "listitem":
            case "link":
                return "android.widget.TextView";
            case "dialog":
            case "alertdialog":
            case "region":
            case "screen":
            default:
                return "android.view.ViewGroup";
        }
    }

    /** The SemanticAction bit an accessibility action asks for; 0 for one the app has none of. */
    static int semanticAction(int action) {
        if (action == AccessibilityNodeInfo.ACTION_CLICK) return ReaderBridge.ACTIVATE;
        if (action == AccessibilityNodeInfo.ACTION_FOCUS) return ReaderBridge.FOCUS;
        if (action == AccessibilityNodeInfo.ACTION_SCROLL_BACKWARD
                || action == android.R.id.accessibilityActionScrollUp)
            return ReaderBridge.SCROLL_UP;
        if (action == AccessibilityNodeInfo.ACTION_SCROLL_FORWARD
                || action == android.R.id.accessibilityActionScrollDown)
            return ReaderBridge.SCROLL_DOWN;
        if (action == AccessibilityNodeInfo.ACTION_SET_TEXT) return ReaderBridge.SET_TEXT;
        return 0;
    }

    /** The class, the words and what a role adds (a heading, a list's size, a dialog's title). */
    static void describe(
            AccessibilityNodeInfo info, String role, String name, String value, int children) {
        info.setClassName(className(role));
        switch (role) {
            case "textfield":
                // The words typed are the text; the field's name is its hint, as for an EditText
                // with a hint (before Android 8, where there is no hint, its description).
                info.setEditable(true);
                info.setText(value);
                if (Build.VERSION.SDK_INT >= 26) info.setHintText(name);
                else if (value.isEmpty()) info.setContentDescription(name);
                return;
            case "image":
                info.setContentDescription(name);
                return;
            case "heading":
                info.setText(name);
                if (Build.VERSION.SDK_INT >= 28) info.setHeading(true);
                else info.setCollectionItemInfo(CollectionItemInfo.obtain(0, 1, 0, 1, true));
                return;
            case "list":
                info.setCollectionInfo(CollectionInfo.obtain(children, 1, false));
                return;
            case "dialog":
            case "alertdialog":
                // Its title; the app itself announces it as it opens.
                if (Build.VERSION.SDK_INT >= 28) info.setPaneTitle(name);
                return;
            case "screen":
            case "region":
            case "scrollregion":
                // A container is not read as a whole; its parts are.
                return;
            default:
                if (!name.isEmpty()) info.setText(name);
        }
    }
}
