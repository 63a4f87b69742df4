import { expect, test } from "./support/orvi";

test("in a plain browser, approving the sample refund runs its rules and is kept", async ({
  page,
}) => {
  await page.goto("/");
  await expect(page.getByRole("article")).toHaveCount(6);

  await page.getByRole("button", { name: "Approve refund (Sends data)" }).click();
  await expect(page.locator(".toast")).toHaveText("Refund approved");

  await page.reload();
  const followUp = page.getByRole("article").filter({ hasText: "Finance · process refund #8841" });
  await expect(followUp).toContainText("Approved in Orvi for Nora Lindqvist — €74.5.");
  await page.getByRole("button", { name: "Done 1" }).click();
  await expect(page.locator(".is-done")).toContainText("Approve refund for order #8841");
});
