import type { LogEntry } from "../../ui/src/model/records";
import { expect, test } from "./support/orvi";

function anEntry(title: string, members: Partial<LogEntry>): LogEntry {
  return {
    id: title,
    at: Date.UTC(2030, 0, 2, 3, 4, 5),
    kind: "rule",
    ok: true,
    title,
    detail: "",
    ...members,
  };
}

test("the log is filtered, searched and cleared whole", async ({ orvi, page }) => {
  await orvi.open({
    activity: [
      anEntry("Refused", { kind: "http", ok: false, detail: "Billing is down" }),
      anEntry("Sent", { kind: "http" }),
      anEntry("Connected", { kind: "relay" }),
    ],
  });
  await orvi.openStudio("Activity");
  const titles = page.locator(".activity-title");
  await expect(page.locator("time").first()).toHaveText("2 Jan 2030, 03:04:05");

  await page.getByLabel("Search activity").fill(" RELAY ");
  await expect(titles).toHaveText(["Connected"]);
  await page.getByLabel("Type").selectOption("http");
  await expect(page.getByText("No matching activity.")).toBeVisible();
  await page.getByLabel("Search activity").clear();
  await page.getByLabel("Status").selectOption("Failed");
  await expect(titles).toHaveText(["Refused"]);
  await expect(page.getByText("1 of 3 entries")).toBeVisible();

  await page.getByRole("button", { name: "Clear all" }).click();
  await expect(page.getByRole("alertdialog")).toContainText("Clear all 3 activity entries");
  await page.getByRole("button", { name: "Clear activity" }).click();
  await expect(page.getByText("Nothing yet.")).toBeVisible();
  await expect(page.getByRole("button", { name: "Clear all" })).toBeDisabled();
});

test("an entry from beyond the calendar, of an unknown kind, is shown", async ({ orvi, page }) => {
  await orvi.open({ activity: [anEntry("Odd", { at: 9e18, kind: "something new" })] });
  await orvi.openStudio("Activity");
  await expect(page.locator(".activity-row")).toHaveText("something newOddfar future");
});
