UPDATE [Documents] SET duplicate=0 WHERE duplicate IS NULL;
